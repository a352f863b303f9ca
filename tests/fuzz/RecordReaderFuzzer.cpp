// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the record file's reader: any bytes are read as "records.txt" is read
// (without the disk), and the records it keeps must write a text that reads back the same (see
// checkRecordText). A crash, a sanitizer report or a broken round trip is a finding; every
// finding is kept in tests/fuzz/records-regressions/, which test_fuzz replays.

#include "fuzz/FuzzFinding.hpp"
#include "fuzz/RecordTextCheck.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    stopOnFinding(checkRecordText(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
