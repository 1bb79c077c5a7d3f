#pragma once
// PrefStore: the durable key-value preference store, one SQLite file.
// Typed values (int, float, text); a key keeps the type it was first written
// with. Every write is committed before the setter returns. A file that
// cannot be opened or fails its integrity check is moved aside (logged) and a
// fresh store is used, so the game always starts.
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

class PrefStore {
public:
    enum class Type { Int = 1, Float = 2, Text = 3 };

    /// Opens (or creates) the store file at `path`.
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The value, or `def` when the key is missing or holds another type (logged once per key).
    int GetInt(std::string_view key, int def = 0);
    float GetFloat(std::string_view key, float def = 0);
    std::string GetString(std::string_view key, std::string_view def = {});
    /// Writes and commits. Writing a key that holds another type is refused and logged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& Path() const { return path_; }
    /// True when the file found at start was unusable and was moved aside.
    bool WasRecovered() const { return recovered_; }

    /// The store the game uses (opened by the application at start).
    static PrefStore& Main();
    static bool HasMain();
    static void SetMain(std::unique_ptr<PrefStore> store);

private:
    bool Open();
    bool ReadRow(std::string_view key, Type want, sqlite3_stmt*& row);
    template <class F> void Write(std::string_view key, Type type, F&& bind);
    void WarnType(std::string_view key, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    bool recovered_ = false;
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
};

} // namespace qm
