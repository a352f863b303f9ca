// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.hpp"
#include "app/CommandLine.hpp"
#include "files/OutOfMemory.hpp"
#include "files/PrintableText.hpp"
#include "platform/AddressSpace.hpp"
#include "platform/CrashReport.hpp"
#include "platform/ErrorLineBuffer.hpp"
#include "platform/GraphicalDisplay.hpp"
#include "platform/StopSignals.hpp"
#include "progress/MapCatalog.hpp"
#include "replay/ReplayReader.hpp"

#include <SFML/System/Err.hpp>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

int main(int argc, char* argv[])
{
    fitAllocatorToAddressSpaceLimit();
    // A closed standard error stream (the game piped into a reader that has gone) fails the write
    // and nothing more: the game plays on rather than dying of the broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    reportCrashes();
    // A game asked to stop by a signal keeps the game in play, as its close button does.
    catchStopSignals();
    // SFML reports on its own error stream from the music's thread as well as from this one, and
    // a failing sound device makes it report without end: its messages pass through one guarded
    // buffer, the first few only. Made before any SFML object and never destroyed, since SFML may
    // report until the process's very end.
    static ErrorLineBuffer& sfmlMessages = *new ErrorLineBuffer(std::cerr, PassedErrorLines);
    sf::err().rdbuf(&sfmlMessages);
    try
    {
        const CommandLine commandLine(argc, argv);
        if (const std::optional<int> status = commandLine.answer(std::cout, std::cerr))
            return *status;
        // A replay that cannot be played is refused before anything else.
        std::optional<Replay> replay;
        if (const std::optional<std::string>& replayPath = commandLine.replayPath())
        {
            try
            {
                replay = ReplayReader::readFile(*replayPath);
            }
            catch (const ReplayError& error)
            {
                std::cerr << "quarantide: replay '" << printableText(*replayPath)
                          << "' cannot be played: " << error.what() << std::endl;
                return 1;
            }
        }
        // Without a display the window cannot open: that is said before any file is read.
        const GraphicalDisplay display;
        // A map without humans or without zombies is no game: refused before the window opens.
        const std::optional<std::string>& mapPath = commandLine.mapPath();
        if (mapPath)
        {
            if (const std::optional<std::string> refusal = MapCatalog::refusal(*mapPath))
            {
                std::cerr << *refusal << std::endl;
                return 1;
            }
        }
        // The Application is large (it holds the world and its snapshots' owner), so it lives on the heap.
        // Without a map argument it plays the game's own map.
        const StartOptions options = commandLine.startOptions(std::getenv("QUARANTIDE_ANTIALIASING"), std::cerr);
        auto application = replay    ? std::make_unique<Application>(*replay, options)
                           : mapPath ? std::make_unique<Application>(*mapPath, options)
                                     : std::make_unique<Application>(options);
        application->run();
    }
    catch (const std::bad_alloc&)
    {
        // What the game's own parts could not have is named where they ask for it; this is
        // whatever else ran short.
        std::cerr << "EXCEPTION: " << OutOfMemory("the game").what() << std::endl;
        exitLineWritten();
        return 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "EXCEPTION: " << error.what() << std::endl;
        exitLineWritten();
        return 1;
    }
    return 0;
}
