#pragma once
// PrefStore: the durable key-value preference store, one SQLite file.
// Typed values (int, float, text). Every write is committed before the setter
// returns, unless a Transaction is open: then the writes made under it commit
// together, or not at all, when the outermost Transaction ends.
//
// The player's record is never silently lost:
// - a damaged file is kept beside the new one ("prefs.db.damaged-<time>") and
//   every key that can still be read from it is carried over (Health::Repaired);
// - a file or folder that cannot be written is left exactly as it is, and the
//   store plays on in memory from what could be read (Health::InMemory).
// Either is reported once through TakeNotice(), for the game to tell the player.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class PrefStore {
public:
    enum class Type { Int = 1, Float = 2, Text = 3 };
    enum class Health {
        Fine,     ///< the file opened as it was
        Repaired, ///< the file was damaged: a new one holds what could be read, the old one lies beside it
        InMemory, ///< nothing can be written to the folder: changes last until the game ends
    };

    /// Opens (or creates) the store file at `path`. Never throws: see Health.
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The value, or `def` when the key is missing or holds another type (logged once per key).
    int GetInt(std::string_view key, int def = 0);
    float GetFloat(std::string_view key, float def = 0);
    std::string GetString(std::string_view key, std::string_view def = {});
    /// Writes, and commits unless a Transaction is open. A key that held another type takes the new one.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Groups the writes of one step of play: they reach the file together when the outermost
    /// Transaction on the store ends, or none of them does if the process dies first.
    class Transaction {
    public:
        explicit Transaction(PrefStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PrefStore& store_;
    };

    const std::string& Path() const { return path_; }
    Health GetHealth() const { return health_; }
    /// True when the file found at start could not be used as it was (repaired or in memory).
    bool WasRecovered() const { return health_ != Health::Fine; }
    /// Keys carried over from a damaged or unwritable file.
    int SalvagedKeys() const { return salvaged_; }
    /// Where the damaged file was kept (empty unless repaired).
    const std::string& DamagedCopy() const { return aside_; }
    /// The store's health the first time it is asked when it is not Fine; nothing after that.
    std::optional<Health> TakeNotice();

    /// The store the game uses (opened by the application at start).
    static PrefStore& Main();
    static bool HasMain();
    static void SetMain(std::unique_ptr<PrefStore> store);

    /// Test hook: with QM_STORE_KILL_AT_WRITE=N in the environment, the process kills itself
    /// (SIGKILL) just before the store's N-th write reaches SQLite (a set, a delete or a commit).
    static constexpr const char* KILL_AT_WRITE_ENV = "QM_STORE_KILL_AT_WRITE";

private:
    struct Row {
        std::string key;
        int type;
        std::string text;
        long long integer;
        double real;
    };
    bool OpenFile(std::string& why);
    bool Prepare();
    void OpenMemory();
    bool Insert(const std::vector<Row>& rows);
    static std::vector<Row> ReadRows(const std::string& path, bool& complete);
    bool ReadRow(std::string_view key, Type want, sqlite3_stmt*& row);
    template <class F> void Write(std::string_view key, Type type, F&& bind);
    bool Step(sqlite3_stmt* st);
    bool ExecWrite(const char* sql);
    void BeforeWrite();
    void WarnType(std::string_view key, const char* what);
    void Close();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    Health health_ = Health::Fine;
    bool noticed_ = false;
    int salvaged_ = 0;
    std::string aside_;
    int depth_ = 0;          // open Transactions
    long writes_ = 0;        // writes handed to SQLite so far
    long killAtWrite_ = 0;   // the test hook's N, 0 when off
    std::set<std::string, std::less<>> warned_;
};

/// The game's preference calls, over PrefStore::Main().
class Prefs {
public:
    static int GetInt(std::string_view key, int def = 0) { return PrefStore::Main().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0) { return PrefStore::Main().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = {})
    {
        return PrefStore::Main().GetString(key, def);
    }
    static void SetInt(std::string_view key, int v) { PrefStore::Main().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { PrefStore::Main().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { PrefStore::Main().SetString(key, v); }
    static bool HasKey(std::string_view key) { return PrefStore::Main().HasKey(key); }
    static void DeleteKey(std::string_view key) { PrefStore::Main().DeleteKey(key); }

    /// One step of play's writes to the main store, all or nothing: `Prefs::Transaction t;`
    class Transaction : public PrefStore::Transaction {
    public:
        Transaction() : PrefStore::Transaction(PrefStore::Main()) {}
    };
};

} // namespace qm
