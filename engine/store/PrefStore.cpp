/*
 * Keeps typed preferences in an SQLite table through three prepared statements that are reused for
 * the life of the connection. The constructor tries the file first; if that fails it salvages
 * rows, then either moves them into a new file or falls back to a database in memory, so reads and
 * writes run the same code in each case. Getters share get_ through ReadRow, while setters go
 * through Write and Step. Transactions are counted by depth, and the outermost one commits or
 * rolls back. All calls share the same statements and counters without a lock.
 */
#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace qm {
namespace {
// A function-local static is created on first use, so no other static's initialisation order
// matters. It stays null until Main or SetMain fills it.
std::unique_ptr<PrefStore>& MainSlot()
{
    static std::unique_ptr<PrefStore> store;
    return store;
}

bool Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite may fail without setting a message, so the text for the result code stands in.
        // The message belongs to the caller and has to be freed.
        Log::Warn("preference store: ", sql, ": ", err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool IntegrityOk(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, so
    // reading the first row is enough.
    bool ok = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}

const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// A path as an SQLite file URI.
std::string FileUri(const std::string& path, const char* query)
{
    // These three characters have a meaning in a URI, so a bare '?' in a folder name would end the
    // path early. For example "/d/50%.db" with "mode=ro" becomes "file:/d/50%25.db?mode=ro".
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri + "?" + query;
}

std::string Stamp()
{
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// ---- reading a damaged file page by page, as the file format lays rows out

std::uint64_t Varint(const std::string& b, std::size_t& at, bool& ok)
{
    // Seven bits per byte, highest first, with the top bit saying that more follow; a ninth byte
    // gives all its eight bits. Bytes 0x81 0x01 give (1 << 7) | 1 = 129. The function clears ok
    // but never sets it, so a caller may check once after several reads.
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= b.size()) {
            ok = false;
            return 0;
        }
        const auto byte = static_cast<std::uint8_t>(b[at++]);
        if (i == 8) return (v << 8) | byte;
        v = (v << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return v;
    }
    return v;
}

unsigned Be16(const std::string& b, std::size_t at)
{
    // Big-endian, so 0x10 0x00 gives 4096. A read past the end gives 0 instead of failing, and
    // callers must treat 0 as possible.
    return at + 1 < b.size() ? (static_cast<unsigned>(static_cast<std::uint8_t>(b[at])) << 8) | static_cast<std::uint8_t>(b[at + 1]) : 0;
}

std::size_t SerialSize(std::uint64_t t)
{
    // Body bytes by serial type. Types 8 and 9 are the constants 0 and 1 and take no bytes. From
    // 12 on, even types are blobs and odd ones text: 23 gives (23 - 12) / 2 = 5 bytes.
    static const std::size_t sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    return t < 12 ? sizes[t] : static_cast<std::size_t>((t - 12) / 2);
}

// One (key, type, value) row from a table-leaf cell, when it reads as one.
bool ReadCell(const std::string& b, std::size_t at, std::size_t pageEnd, std::string& key, int& type, std::string& text,
              long long& integer, double& real, std::uint64_t& rowid)
{
    bool ok = true;
    const std::uint64_t payload = Varint(b, at, ok);
    rowid = Varint(b, at, ok);
    // The min keeps the unsigned subtraction from wrapping when the varints ran past the page end;
    // the room left is then 0.
    if (!ok || payload > pageEnd - std::min(at, pageEnd)) return false; // spills to overflow pages: left out
    const std::size_t recordStart = at;
    const std::uint64_t headerLen = Varint(b, at, ok);
    // The header holds its own length and three column types, at least one byte each, hence 4.
    if (!ok || headerLen < 4 || headerLen > payload) return false;
    std::uint64_t types[3];
    for (auto& t : types) {
        t = Varint(b, at, ok);
        if (!ok) return false;
    }
    // The header must end exactly after three types, which rejects rows with another number of
    // columns.
    if (at != recordStart + headerLen) return false;
    // key: text; type: 1 to 3; value of that type.
    if (types[0] < 13 || types[0] % 2 == 0) return false;
    // From here body is the read position. Key, declared type and value lie back to back, so they
    // must be read in that order.
    std::size_t body = recordStart + static_cast<std::size_t>(headerLen);
    const std::size_t keyLen = SerialSize(types[0]);
    if (body + keyLen > pageEnd) return false;
    key.assign(b, body, keyLen);
    body += keyLen;
    if (key.find('\0') != std::string::npos) return false;
    // Reads at body and moves it past the number on success.
    auto readInt = [&](std::uint64_t t, long long& out) {
        if (t == 8 || t == 9) {
            out = static_cast<long long>(t - 8);
            return true;
        }
        if (t < 1 || t > 6) return false;
        const std::size_t n = SerialSize(t);
        if (body + n > pageEnd) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[body + i]);
        // Extends the sign of short integers: the single byte 0xFF reads as 255, its bit 7 is set,
        // and filling the upper 56 bits makes it -1. Eight-byte values are left out because a
        // shift by 64 is undefined.
        if (n < 8 && (v >> (n * 8 - 1)) & 1) v |= ~std::uint64_t(0) << (n * 8); // sign
        out = static_cast<long long>(v);
        body += n;
        return true;
    };
    long long declared = 0;
    if (!readInt(types[1], declared) || declared < 1 || declared > 3) return false;
    type = static_cast<int>(declared);
    if (type == 1) return readInt(types[2], integer);
    if (type == 2) {
        // A whole number under a declared float is accepted, as ReadRow accepts it too.
        if (types[2] != 7) {
            long long whole = 0;
            if (!readInt(types[2], whole)) return false;
            real = static_cast<double>(whole);
            return true;
        }
        if (body + 8 > pageEnd) return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<std::uint8_t>(b[body + i]);
        // The eight bytes are a big-endian IEEE double; copying the assembled bits gives the value
        // whatever the machine's byte order.
        std::memcpy(&real, &bits, sizeof real);
        return std::isfinite(real);
    }
    if (types[2] < 13 || types[2] % 2 == 0) return false;
    const std::size_t n = SerialSize(types[2]);
    if (body + n > pageEnd) return false;
    text.assign(b, body, n);
    return true;
}
} // namespace

PrefStore::PrefStore(const std::string& path) : path_(path)
{
    // Text that is not a number gives 0, which leaves the hook off.
    if (const char* n = std::getenv(KILL_AT_WRITE_ENV)) killAtWrite_ = std::atol(n);
    std::string why;
    if (OpenFile(why)) return;
    // OpenFile can fail with the handle already open, so it is released before the file is read or
    // renamed.
    Close();

    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) > 0;
    bool complete = false;
    const std::vector<Row> rows = existed ? ReadRows(path_, complete) : std::vector<Row>{};
    salvaged_ = static_cast<int>(rows.size());

    // A complete read means the contents are sound and the trouble lies in opening or writing, so
    // the file is not set aside and the store goes on in memory.
    if (existed && !complete) {
        // Damaged: keep it beside a new file that holds every key that could still be read.
        const std::string aside = path_ + ".damaged-" + Stamp();
        fs::rename(path_, aside, ec);
        if (!ec) {
            // SQLite finds the log and its index by the database's name. They move along so that
            // the copy keeps its log and the new file does not meet a stale one.
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
            }
            std::string whyNew;
            if (OpenFile(whyNew) && Insert(rows)) {
                health_ = Health::Repaired;
                aside_ = aside;
                Log::Warn("preference store '", path_, "' was damaged (", why, "); kept it as '", aside, "' and carried ",
                          salvaged_, " readable keys over to a new file");
                return;
            }
            Close();
            std::error_code back;
            fs::remove(path_, back);
            fs::rename(aside, path_, back); // no new file could be made: leave the old one where it was
            why = whyNew;
        }
    }
    // Nothing can be written here: the file stays exactly as it is and the game plays on in memory.
    OpenMemory();
    Insert(rows);
    health_ = Health::InMemory;
    Log::Error("preference store '", path_, "' cannot be written (", why, "); playing on with ", salvaged_,
               " keys read from it, and progress will not be kept");
}

bool PrefStore::OpenFile(std::string& why)
{
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    // SQLite creates a missing file but not a missing folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        why = "no folder '" + folder.string() + "'";
        return false;
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and is closed
        // later by the constructor's Close.
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite may fall back to read-only access although read-write was asked for, and the open
    // still succeeds.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return false;
    }
    if (!IntegrityOk(db_)) {
        // When the check ran and found damage there is no SQLite error to quote, hence the fixed
        // text.
        why = sqlite3_errcode(db_) == SQLITE_OK ? "it fails its integrity check" : sqlite3_errmsg(db_);
        return false;
    }
    // WAL with NORMAL sync: a committed write survives the process being killed at any point.
    Exec(db_, "PRAGMA journal_mode=WAL");
    if (!Exec(db_, "PRAGMA synchronous=NORMAL") || !Exec(db_, CREATE_TABLE)) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // A real write, undone at once: a folder or file that takes none is found now, not at the first win.
    if (!Exec(db_, "BEGIN IMMEDIATE") || !Exec(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('', 1, 0)") ||
        !Exec(db_, "DELETE FROM prefs WHERE key = ''") || !Exec(db_, "COMMIT")) {
        // Taken before the rollback, which would replace the message.
        why = std::string("a write fails: ") + sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return Prepare();
}

bool PrefStore::Prepare()
{
    // The table must exist by now, or preparing fails. A replaced key becomes a new row with a new
    // row id, which ReadRows uses to tell old copies from newer ones.
    return sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

void PrefStore::OpenMemory()
{
    // Overwrites db_, so Close must have run before. The contents last as long as this connection.
    sqlite3_open(":memory:", &db_);
    Exec(db_, CREATE_TABLE);
    Prepare();
}

void PrefStore::Close()
{
    // Statements go first, because sqlite3_close refuses while any is outstanding. Finalizing null
    // does nothing, and clearing the pointers lets the constructor and later the destructor both
    // call this.
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    get_ = put_ = del_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Collects rows by query first and goes through the raw pages when the queries or the integrity
// check show damage. complete is true only if a scan reached its end and the check passed;
// otherwise the result is what could be recovered, possibly nothing.
std::vector<PrefStore::Row> PrefStore::ReadRows(const std::string& path, bool& complete)
{
    complete = false;
    sqlite3* db = nullptr;
    // Read-only; a folder that cannot take the reader's side files is read as an unchanging file.
    if (sqlite3_open_v2(FileUri(path, "mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_CANTOPEN) {
        // Opening is lazy and the file may first be touched by a query, hence the count above. A
        // failed open can leave a handle that still needs closing.
        sqlite3_close(db);
        db = nullptr;
        if (sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {};
        }
    }
    std::vector<Row> rows;
    std::set<std::string> seen;
    // Front to back until the damage, then back to front: rows on either side of a bad page are read.
    bool scannedAll = false;
    // With rows 1 to 9 and row 5 unreadable, the first query gives 1 to 4 and the second 9 down to
    // 6.
    for (const char* sql : {"SELECT key, type, value FROM prefs", "SELECT key, type, value FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) break;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const int type = sqlite3_column_int(st, 1);
            // seen spans both queries, so a row met twice is kept once. The key is recorded last,
            // so a row with a bad type does not block a good one.
            if (!k || type < 1 || type > 3 || !seen.insert(k).second) continue;
            Row r{k, type, {}, 0, 0};
            if (type == static_cast<int>(Type::Int)) r.integer = sqlite3_column_int64(st, 2);
            else if (type == static_cast<int>(Type::Float)) r.real = sqlite3_column_double(st, 2);
            else if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) r.text.assign(t, static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        // Reaching the end is told apart from stopping at an error; only an error leads to the
        // next query.
        if (rc == SQLITE_DONE) {
            scannedAll = true;
            break;
        }
    }
    // A scan can finish while other parts of the file, such as the key's index, are damaged, so
    // both conditions are needed.
    complete = scannedAll && IntegrityOk(db);
    sqlite3_close(db);
    if (complete) return rows;

    // What the queries could not reach: every table-leaf page of the file, read as the format lays it
    // out. Of two copies of a key the later row (the larger row id) is the newer write.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The page size sits at offset 16 in two bytes; 65536 does not fit there and is written as 1.
    std::size_t pageSize = Be16(bytes, 16) == 1 ? 65536 : Be16(bytes, 16);
    // Valid sizes are powers of two, for which size & (size - 1) is 0. If the file header is
    // ruined, SQLite's usual 4096 is assumed.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) pageSize = 4096;
    std::map<std::string, std::pair<std::uint64_t, Row>> found;
    // Only whole pages are visited, so a cut-off last page is skipped and the reads of its header
    // stay in bounds.
    for (std::size_t page = 0; (page + 1) * pageSize <= bytes.size(); ++page) {
        // The first page begins with the 100-byte file header, but cell offsets on it still count
        // from the page start.
        const std::size_t start = page * pageSize, header = start + (page == 0 ? 100 : 0), end = start + pageSize;
        if (static_cast<std::uint8_t>(bytes[header]) != 0x0D) continue; // not a table leaf
        const unsigned cells = Be16(bytes, header + 3);
        // The eight-byte leaf header is followed by two-byte cell offsets. Stopping at the page
        // end limits a damaged cell count.
        for (unsigned i = 0; i < cells && header + 8 + 2 * i + 1 < end; ++i) {
            const unsigned at = Be16(bytes, header + 8 + 2 * i);
            if (at < 8 || start + at >= end) continue;
            Row r{{}, 0, {}, 0, 0};
            std::uint64_t rowid = 0;
            // Keys already read by a query win over copies found in raw pages, which may be
            // leftovers of earlier writes.
            if (!ReadCell(bytes, start + at, end, r.key, r.type, r.text, r.integer, r.real, rowid) || seen.count(r.key)) continue;
            auto it = found.find(r.key);
            if (it == found.end() || it->second.first < rowid) {
                // Copied first, because moving r empties r.key before found is indexed.
                const std::string key = r.key;
                found[key] = {rowid, std::move(r)};
            }
        }
    }
    for (auto& [key, entry] : found) rows.push_back(std::move(entry.second));
    return rows;
}

bool PrefStore::Insert(const std::vector<Row>& rows)
{
    // Nothing to carry over counts as success, so a damaged file without readable rows still ends
    // as repaired.
    if (rows.empty()) return true;
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    for (const Row& r : rows) {
        sqlite3_reset(put_);
        sqlite3_bind_text(put_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put_, 2, r.type);
        if (r.type == static_cast<int>(Type::Int)) sqlite3_bind_int64(put_, 3, r.integer);
        else if (r.type == static_cast<int>(Type::Float)) sqlite3_bind_double(put_, 3, r.real);
        else sqlite3_bind_text(put_, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_TRANSIENT);
        // One failed row undoes them all. These steps bypass Step, so salvaged rows do not count
        // towards the kill hook.
        if (sqlite3_step(put_) != SQLITE_DONE) {
            sqlite3_reset(put_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    sqlite3_reset(put_);
    return Exec(db_, "COMMIT");
}

PrefStore::~PrefStore() { Close(); }

std::optional<PrefStore::Health> PrefStore::TakeNotice()
{
    if (noticed_ || health_ == Health::Fine) return std::nullopt;
    noticed_ = true;
    return health_;
}

void PrefStore::BeforeWrite()
{
    // Counted before the write happens: with N = 3, two writes have gone to SQLite and the third
    // never does. SIGKILL cannot be caught, so no destructor gets to commit or roll back.
    ++writes_;
    if (killAtWrite_ > 0 && writes_ == killAtWrite_) ::raise(SIGKILL);
}

bool PrefStore::Step(sqlite3_stmt* st)
{
    BeforeWrite();
    const int rc = sqlite3_step(st);
    // Makes the statement ready for the next call. The result is taken beforehand, and the
    // bindings stay until they are bound again.
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

bool PrefStore::ExecWrite(const char* sql)
{
    BeforeWrite();
    return Exec(db_, sql);
}

PrefStore::Transaction::Transaction(PrefStore& store) : store_(store)
{
    // Only the step from depth 0 to 1 begins a transaction, since SQLite does not nest BEGIN.
    // IMMEDIATE takes the write lock now rather than at the first write.
    if (store_.depth_++ == 0) Exec(store_.db_, "BEGIN IMMEDIATE");
}

PrefStore::Transaction::~Transaction()
{
    // An inner Transaction, say from depth 2 to 1, ends without touching the database.
    if (--store_.depth_ > 0) return;
    // A step of play cut short by an error keeps none of its writes.
    if (std::uncaught_exceptions() > 0 || !store_.ExecWrite("COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
        // rollback is not counted as a write.
        sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void PrefStore::WarnType(std::string_view key, const char* what)
{
    // The set compares with std::less<>, so a string_view is looked up without building a string.
    if (warned_.contains(key)) return;
    warned_.emplace(key);
    Log::Warn("preference '", key, "' holds another type than ", what, "; using the default");
}

// On success get_ stays on its row and is lent to the caller, who must read column 1 before get_
// is used again. A missing key returns false silently, a mismatch with a warning.
bool PrefStore::ReadRow(std::string_view key, Type want, sqlite3_stmt*& row)
{
    // The previous getter left the statement on its row, and it must be reset before it can be
    // bound again.
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(get_) != SQLITE_ROW) return false;
    const int stored = sqlite3_column_int(get_, 0);
    const int kind = sqlite3_column_type(get_, 1);
    // The declared type and the value's own must agree: text where a number belongs reads as the default.
    const bool agrees = stored == static_cast<int>(want) &&
                        (want == Type::Int ? kind == SQLITE_INTEGER : want == Type::Float ? (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) : kind == SQLITE_TEXT);
    if (!agrees) {
        WarnType(key, want == Type::Int ? "int" : want == Type::Float ? "float" : "text");
        return false;
    }
    row = get_;
    return true;
}

int PrefStore::GetInt(std::string_view key, int def)
{
    sqlite3_stmt* row = nullptr;
    if (!ReadRow(key, Type::Int, row)) return def;
    // Fetched as 64 bits so that an oversized value can be noticed: 3000000000 does not fit a
    // 32-bit int and gives def.
    const long long v = sqlite3_column_int64(row, 1);
    // A number too big for the field is out of range, not some other number.
    return std::in_range<int>(v) ? static_cast<int>(v) : def;
}

float PrefStore::GetFloat(std::string_view key, float def)
{
    sqlite3_stmt* row = nullptr;
    if (!ReadRow(key, Type::Float, row)) return def;
    const double v = sqlite3_column_double(row, 1);
    // Checked before narrowing, because converting a double beyond float's range is undefined;
    // 1e39 gives def.
    return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def)
{
    sqlite3_stmt* row = nullptr;
    if (!ReadRow(key, Type::Text, row)) return std::string(def);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    // The byte count is used instead of a terminator, so text with embedded zero bytes comes back
    // whole.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1))) : std::string();
}

// Fills in key and type and leaves the third parameter to bind, which must set it; otherwise the
// previous call's value would still be bound.
template <class F> void PrefStore::Write(std::string_view key, Type type, F&& bind)
{
    // Ends a read that a getter left open on its row.
    sqlite3_reset(get_);
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, static_cast<int>(type));
    bind(put_);
    if (!Step(put_)) Log::Error("preference '", key, "' could not be written: ", sqlite3_errmsg(db_));
    // A new value may mismatch anew, so the key may be warned about again.
    warned_.erase(std::string(key));
}

void PrefStore::SetInt(std::string_view key, int value)
{
    Write(key, Type::Int, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void PrefStore::SetFloat(std::string_view key, float value)
{
    Write(key, Type::Float, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, static_cast<double>(value)); });
}

void PrefStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, Type::Text, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// True for a key of any type, even where a getter of another type would return its default.
bool PrefStore::HasKey(std::string_view key)
{
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool has = sqlite3_step(get_) == SQLITE_ROW;
    // No row is lent out here, so the read is ended at once.
    sqlite3_reset(get_);
    return has;
}

void PrefStore::DeleteKey(std::string_view key)
{
    sqlite3_reset(get_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there changes nothing and still succeeds, yet it counts as a
    // write for the kill hook.
    Step(del_);
    warned_.erase(std::string(key));
}

void PrefStore::DeleteAll()
{
    // Inside an open Transaction this is undone with the rest if that rolls back.
    ExecWrite("DELETE FROM prefs");
    warned_.clear();
}

PrefStore& PrefStore::Main()
{
    auto& slot = MainSlot();
    // Opens the default file on first use, unless SetMain has supplied a store before.
    if (!slot) slot = std::make_unique<PrefStore>(Paths::DataDir() + "/prefs.db");
    return *slot;
}

bool PrefStore::HasMain() { return MainSlot() != nullptr; }
// The store held before is destroyed and closed here, so references obtained from Main become
// invalid. After passing null, the next Main opens the default file.
void PrefStore::SetMain(std::unique_ptr<PrefStore> store) { MainSlot() = std::move(store); }

} // namespace qm
