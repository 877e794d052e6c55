#include "tests/support/TempFolder.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace KelTest {

TempFolder::TempFolder() {
    static int counter = 0;
    const auto base = std::filesystem::temp_directory_path();
    // ctest runs tests as parallel processes, so the process id keeps the names apart.
    for (;;) {
        const auto candidate =
            base / ("kel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            folder = candidate.string();
            return;
        }
        if (ec) throw std::system_error(ec, "cannot create a test folder");
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace KelTest
