// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target once on every file of the given corpus directories, without libFuzzer, so
// that the corpus is a plain regression test of the ordinary build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

int main(int argc, char** argv) {
    int anzahl = 0;
    for (int i = 1; i < argc; ++i)
        for (const auto& e : std::filesystem::directory_iterator(argv[i])) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            const std::string inhalt((std::istreambuf_iterator<char>(f)), {});
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size());
            ++anzahl;
        }
    std::printf("%d Eingaben ohne Befund\n", anzahl);
    return anzahl > 0 ? 0 : 1;
}
