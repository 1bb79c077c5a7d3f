#pragma once
// A fresh folder for one test, removed afterwards.
#include <string>

namespace qm::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    /// Writes `text` to `name` inside the folder, making sub-folders; returns the full path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

} // namespace qm::test
