// Reading a player record: any bytes in prefs.db open as a store (fine, repaired or in
// memory), every key reads as a value of its type, and the store takes a write.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qm::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(qm::fuzz::Scratch()) / "record";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool kept = false;
    {
        qm::PrefStore store(path);
        kept = store.GetHealth() != qm::PrefStore::Health::InMemory;
        // Keys the game reads at start, of every type.
        for (const char* key : {"Coin", "Heart", "IQ", "Language", "TotalUnlockedLevel0", "Level1Mode0Stars", ""}) {
            (void)store.GetInt(key, 1);
            if (!std::isfinite(store.GetFloat(key, 0.5f))) std::abort(); // a stored NaN or infinity reached the game
            (void)store.GetString(key, "x");
        }
        qm::PrefStore::Transaction t(store);
        store.SetInt("Coin", 7);
        store.SetString("Language", "en");
        (void)store.TakeNotice();
    }
    // A store that said it writes to its file has kept the write.
    if (kept && qm::PrefStore(path).GetInt("Coin", -1) != 7) std::abort();
    fs::remove_all(dir, ec);
    return 0;
}
