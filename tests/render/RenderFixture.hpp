// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/Renderer.hpp"
#include "resources/ResourceCache.hpp"

#include "support/TemporaryFolder.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

/// Solid colours of the fixture's textures, so that pixels can be traced back to what drew them.
namespace testcolors
{
const sf::Color Floor(40, 160, 60);
const sf::Color Block(110, 110, 120);
const sf::Color Human(20, 40, 250);
const sf::Color Zombie(90, 200, 20);
const sf::Color Corpse(120, 30, 30);
const sf::Color Turret(30, 220, 220);
const sf::Color Barricade(160, 120, 40);
const sf::Color Mine(230, 230, 30);
const sf::Color Projectile(250, 250, 250);
const sf::Color BuildBands[3] = {sf::Color(200, 0, 200), sf::Color(0, 200, 200), sf::Color(200, 200, 0)};
} // namespace testcolors

/// Writes a small asset tree of solid-colour textures and the game's font into a temporary
/// directory, works from there, and gives a 1024 x 768 render texture with a Renderer on it.
class RenderFixture : public ::testing::Test
{
protected:
    static constexpr unsigned Width = 1024;
    static constexpr unsigned Height = 768;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_previousDirectory = fs::current_path();
        fs::create_directories(m_folder.path() / "assets/textures");
        fs::create_directories(m_folder.path() / "assets/fonts");

        using namespace testcolors;
        writeTexture("floor.png", {30, 30}, Floor);
        writeTexture("block.png", {30, 30}, Block);
        writeTexture("human.png", {20, 20}, Human);
        writeTexture("zombie.png", {20, 20}, Zombie);
        writeTexture("corpse.png", {20, 20}, Corpse);
        writeTexture("turret.png", {20, 20}, Turret);
        writeTexture("barricade.png", {20, 20}, Barricade);
        writeTexture("mine.png", {20, 20}, Mine);
        writeTexture("projectile.png", {12, 12}, Projectile);
        writeTexture("particle.png", {8, 8}, sf::Color::White);

        // Three stacked 70 x 50 pictures, one colour each.
        sf::Image build;
        build.create(70, 150);
        for (unsigned y = 0; y < 150; ++y)
            for (unsigned x = 0; x < 70; ++x)
                build.setPixel(x, y, BuildBands[y / 50]);
        ASSERT_TRUE(build.saveToFile((m_folder.path() / "assets/textures/build.png").string()));

        const char* source = std::getenv("QUARANTIDE_SOURCE_DIR");
        const fs::path font = fs::path(source ? source : ".") / "assets/fonts/sansation.ttf";
        ASSERT_TRUE(fs::exists(font)) << font;
        fs::copy_file(font, m_folder.path() / "assets/fonts/sansation.ttf");

        fs::current_path(m_folder.path());
        ASSERT_TRUE(target.create(Width, Height));
        target.clear(sf::Color::Black);
        renderer = std::make_unique<Renderer>(target, cache);
    }

    void TearDown() override
    {
        renderer.reset();
        std::filesystem::current_path(m_previousDirectory);
    }

    /// Saves a solid-colour texture of the given size into the fixture's texture directory.
    void writeTexture(const std::string& name, sf::Vector2u size, sf::Color color)
    {
        sf::Image image;
        image.create(size.x, size.y, color);
        ASSERT_TRUE(image.saveToFile((m_folder.path() / "assets/textures" / name).string()));
    }

    /// What has been drawn so far.
    sf::Image capture()
    {
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::RenderTexture target;
    ResourceCache cache;
    std::unique_ptr<Renderer> renderer;

private:
    std::filesystem::path m_previousDirectory;     ///< Working directory to go back to
    TemporaryFolder m_folder{"quarantide-render"}; ///< The temporary asset tree, removed after the test
};

namespace sf
{
/// Prints colours readably in failed expectations.
inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ")";
}
} // namespace sf

/// Counts the pixels of the exact colour within the rectangle [left, right) x [top, bottom).
inline unsigned countColor(const sf::Image& image, sf::Color color, unsigned left, unsigned top, unsigned right,
                           unsigned bottom)
{
    unsigned count = 0;
    for (unsigned y = top; y < bottom; ++y)
        for (unsigned x = left; x < right; ++x)
            if (image.getPixel(x, y) == color)
                ++count;
    return count;
}

/// Number of pixels in which two pictures of the same size differ.
inline unsigned differingPixels(const sf::Image& a, const sf::Image& b)
{
    unsigned count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            count += a.getPixel(x, y) != b.getPixel(x, y);
    return count;
}

/// The smallest rectangle [left, right) x [top, bottom) holding the chosen pixels.
struct InkBox
{
    unsigned left = ~0u, top = ~0u, right = 0, bottom = 0;
    bool empty() const { return right == 0; }
};

template <typename Chosen> InkBox boxOf(const sf::Image& image, Chosen chosen)
{
    InkBox box;
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (chosen(image.getPixel(x, y)))
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

/// Box of every pixel that differs from the background.
inline InkBox inkBox(const sf::Image& image, sf::Color background = sf::Color::Black)
{
    return boxOf(image, [background](sf::Color pixel) { return pixel != background; });
}

/// Box of every pixel of exactly the colour.
inline InkBox colorBox(const sf::Image& image, sf::Color color)
{
    return boxOf(image, [color](sf::Color pixel) { return pixel == color; });
}
