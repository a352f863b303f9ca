// SPDX-License-Identifier: GPL-3.0-or-later

// Plays a game binary as the end-to-end tests do, for the scripts that check an installed game:
// starts it in the folder given, waits for its title screen with the game's name and version,
// quits it with Escape, and checks that it ended with status 0 and no exception line. Prints what
// went wrong and exits with status 1 when anything did.
//
//   quarantide_title_and_quit BINARY FOLDER

#include "support/PlayScreen.hpp"
#include "support/PlayedGame.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quarantide_title_and_quit BINARY FOLDER\n";
        return 2;
    }
    GameLaunch launch;
    launch.binary = argv[1];
    launch.folder = argv[2];
    PlayedGame game(launch);

    const ::testing::AssertionResult title = game.showsTitle();
    if (!title)
    {
        std::cerr << argv[1] << ": " << title.message() << "\n";
        return 1;
    }
    // A whole frame, down to the version in the bottom corner: a screenshot may catch the first
    // frame before it has reached the window's bottom.
    const auto nameAndVersion = [](const sf::Image& image)
    {
        const sf::IntRect picture(0, 0, PictureWidth, PictureHeight);
        return pixelsNear(image, picture, TitleText) > 200 && pixelsNear(image, picture, VersionText) > 10;
    };
    if (!game.waitFor(nameAndVersion, sf::seconds(60)))
    {
        std::cerr << argv[1] << ": its title screen shows no name and version:\n" << game.errorOutput();
        return 1;
    }
    const ::testing::AssertionResult quit = game.quits();
    if (!quit)
    {
        std::cerr << argv[1] << ": " << quit.message() << "\n";
        return 1;
    }
    std::cout << argv[1] << " showed its title and quit with status 0\n";
    return 0;
}
