#pragma once
// A fresh folder below the system's temporary folder for a benchmark's files,
// removed afterwards. A folder that cannot be made stops the benchmark.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fps-bench-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a scratch folder below " + tmpl);
        path = buf.data();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};
