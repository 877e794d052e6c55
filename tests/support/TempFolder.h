#pragma once

#include <string>

namespace KelTest {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string File(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

} // namespace KelTest
