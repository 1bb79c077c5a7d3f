#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace qm {
namespace {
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
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}
} // namespace

PrefStore::PrefStore(const std::string& path) : path_(path)
{
    if (Open()) return;
    // Unusable file: keep it for inspection, start fresh so the game still runs.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string aside = path_ + ".broken-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
    Log::Warn("preference store '", path_, "' could not be used; moved it to '", aside, "' and started a fresh one");
    recovered_ = true;
    if (!Open()) {
        Log::Error("preference store '", path_, "' cannot be created; settings will not be kept");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
        Exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get_, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &put_, nullptr);
    }
}

bool PrefStore::Open()
{
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(db_, 2000);
    if (!IntegrityOk(db_)) return false;
    // WAL with NORMAL sync: a committed write survives the process being killed at any point.
    if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=NORMAL")) return false;
    if (!Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) return false;
    if (sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &put_, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    return true;
}

PrefStore::~PrefStore()
{
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    if (db_) sqlite3_close(db_);
}

void PrefStore::WarnType(std::string_view key, const char* what)
{
    if (warned_.contains(key)) return;
    warned_.emplace(key);
    Log::Warn("preference '", key, "' holds another type than ", what, "; using the default");
}

bool PrefStore::ReadRow(std::string_view key, Type want, sqlite3_stmt*& row)
{
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(get_) != SQLITE_ROW) return false;
    if (sqlite3_column_int(get_, 0) != static_cast<int>(want)) {
        WarnType(key, want == Type::Int ? "int" : want == Type::Float ? "float" : "text");
        return false;
    }
    row = get_;
    return true;
}

int PrefStore::GetInt(std::string_view key, int def)
{
    sqlite3_stmt* row = nullptr;
    return ReadRow(key, Type::Int, row) ? sqlite3_column_int(row, 1) : def;
}

float PrefStore::GetFloat(std::string_view key, float def)
{
    sqlite3_stmt* row = nullptr;
    return ReadRow(key, Type::Float, row) ? static_cast<float>(sqlite3_column_double(row, 1)) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def)
{
    sqlite3_stmt* row = nullptr;
    if (!ReadRow(key, Type::Text, row)) return std::string(def);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1))) : std::string();
}

template <class F> void PrefStore::Write(std::string_view key, Type type, F&& bind)
{
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) != static_cast<int>(type)) {
        sqlite3_reset(get_);
        Log::Error("preference '", key, "' keeps its type; a write of another type was refused");
        return;
    }
    sqlite3_reset(get_);
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, static_cast<int>(type));
    bind(put_);
    const int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE) Log::Error("preference '", key, "' could not be written: ", sqlite3_errmsg(db_));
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

bool PrefStore::HasKey(std::string_view key)
{
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool has = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return has;
}

void PrefStore::DeleteKey(std::string_view key)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    warned_.erase(std::string(key));
}

void PrefStore::DeleteAll()
{
    Exec(db_, "DELETE FROM prefs");
    warned_.clear();
}

PrefStore& PrefStore::Main()
{
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<PrefStore>(Paths::DataDir() + "/prefs.db");
    return *slot;
}

bool PrefStore::HasMain() { return MainSlot() != nullptr; }
void PrefStore::SetMain(std::unique_ptr<PrefStore> store) { MainSlot() = std::move(store); }

} // namespace qm
