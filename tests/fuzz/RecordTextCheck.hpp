// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "progress/RecordSet.hpp"

#include <string>
#include <string_view>

/// Reads arbitrary bytes as a record file, as the game reads one, and checks what it makes of
/// them: the records' text, read again, gives the same records and the same text, so that a
/// book saved from any file loads as it was saved. Returns the first broken promise, empty when
/// none. The reader's fuzzer and the replay of its finds share it.
inline std::string checkRecordText(std::string_view bytes)
{
    const std::optional<RecordSet> records = RecordSet::parse(bytes);
    if (!records)
        return {};
    const std::string text = records->text();
    const std::optional<RecordSet> again = RecordSet::parse(text);
    if (!again)
        return "the text written from the records is not read as a record file:\n" + text;
    if (again->size() != records->size())
        return "the text written from " + std::to_string(records->size()) + " records reads as " +
               std::to_string(again->size()) + ":\n" + text;
    if (again->text() != text)
        return "the records read back write another text:\n" + text + "\nthen:\n" + again->text();

    // Merged into itself, or into what it was written as, the set stays as it is.
    RecordSet merged = *records;
    merged.merge(*again);
    if (merged.text() != text)
        return "the records merged with their own copy write another text:\n" + merged.text();
    return {};
}
