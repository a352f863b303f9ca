// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

/// A map file written to a fresh temporary path, deleted again when the object goes.
class MapFile
{
public:
    /// Writes the text as it is.
    explicit MapFile(const std::string& text)
    {
        char name[] = "/tmp/quarantide-map-XXXXXX";
        const int descriptor = mkstemp(name);
        if (descriptor >= 0)
            close(descriptor);
        path = name;
        std::ofstream(path) << text;
    }

    ~MapFile() { std::remove(path.c_str()); }

    MapFile(const MapFile&) = delete;
    MapFile& operator=(const MapFile&) = delete;

    std::string path; ///< Where the file lies
};

/// Map text from rows of digits, one character per tile ('1' wall, '3' human start, ...).
/// Rows are given top to bottom; the side is the number of rows.
inline std::string mapText(std::initializer_list<const char*> rows)
{
    std::string text = std::to_string(rows.size()) + "\n";
    for (const char* row : rows)
    {
        for (const char* code = row; *code; ++code)
        {
            text += *code;
            text += ' ';
        }
        text += '\n';
    }
    return text;
}
