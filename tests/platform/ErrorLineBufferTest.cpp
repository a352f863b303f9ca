// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ErrorLineBuffer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
/// Writes the pieces to a stream on the buffer, either each in one go or character by character,
/// and returns what reached the target, then what had reached it once the buffer was gone.
std::pair<std::string, std::string> pass(const std::vector<std::string>& pieces, std::size_t limit, bool byCharacter)
{
    std::ostringstream target;
    std::string whileAlive;
    {
        ErrorLineBuffer buffer(target, limit);
        std::ostream stream(&buffer);
        for (const std::string& piece : pieces)
        {
            if (byCharacter)
            {
                for (const char character : piece)
                    stream.put(character);
            }
            else
            {
                stream << piece;
            }
        }
        stream.flush();
        whileAlive = target.str();
    }
    return {whileAlive, target.str()};
}

struct Case
{
    const char* what;
    std::vector<std::string> pieces; ///< Written one after the other
    std::size_t limit;               ///< Lines passed on at most
    std::string whileAlive;          ///< What the target holds before the buffer goes
    std::string atEnd;               ///< What it holds after
};
} // namespace

TEST(ErrorLineBuffer, PassesWholeLinesUpToTheLimitThenOneNote)
{
    const std::string note = std::string(DroppedErrorsNote) + "\n";
    const Case cases[] = {
        {"lines under the limit", {"first\n", "second\n"}, 3, "first\nsecond\n", "first\nsecond\n"},
        {"a line in pieces passes once ended",
         {"Failed to ", "open", " the audio device", "\n"},
         3,
         "Failed to open the audio device\n",
         "Failed to open the audio device\n"},
        {"several lines in one piece", {"a\nb\nc\n"}, 3, "a\nb\nc\n", "a\nb\nc\n"},
        {"past the limit", {"1\n2\n", "3\n", "4\n5\n"}, 2, "1\n2\n" + note, "1\n2\n" + note},
        {"an unfinished line waits for the end", {"done\n", "not do", "ne"}, 3, "done\n", "done\nnot done"},
        {"an unfinished line past the limit", {"1\n2\n", "3"}, 2, "1\n2\n", "1\n2\n" + note},
        {"no limit", {"a\n"}, 0, note, note},
    };
    for (const Case& c : cases)
    {
        for (const bool byCharacter : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (byCharacter ? ", by character" : ", in pieces"));
            const auto [whileAlive, atEnd] = pass(c.pieces, c.limit, byCharacter);
            EXPECT_EQ(whileAlive, c.whileAlive);
            EXPECT_EQ(atEnd, c.atEnd);
        }
    }
}

TEST(ErrorLineBuffer, TwoThreadsWritingAtOnceComeOutInWholeLines)
{
    // As SFML writes its reports: a line in several pieces, ended by std::endl.
    const int linesEach = 20000;
    std::ostringstream target;
    {
        ErrorLineBuffer buffer(target, 2 * linesEach);
        std::ostream stream(&buffer);
        std::atomic<int> ready{0};
        const auto write = [&](char name)
        {
            // Both start together, so that their writes overlap.
            ++ready;
            while (ready < 2)
                std::this_thread::yield();
            for (int i = 0; i < linesEach; ++i)
                stream << "thread " << name << " says " << std::to_string(i) << std::endl;
        };
        std::thread music(write, 'm');
        write('w');
        music.join();
    }

    std::map<char, int> next{{'m', 0}, {'w', 0}};
    std::istringstream lines(target.str());
    for (std::string line; std::getline(lines, line);)
    {
        const char name = line.size() > 7 ? line[7] : '?';
        ASSERT_TRUE(next.count(name) == 1) << line;
        ASSERT_EQ(line, "thread " + std::string(1, name) + " says " + std::to_string(next[name]));
        ++next[name];
    }
    EXPECT_EQ(next['m'], linesEach);
    EXPECT_EQ(next['w'], linesEach);
}
