// SPDX-License-Identifier: GPL-3.0-or-later

#include "RenderFixture.hpp"

#include "render/DrawBatch.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <functional>
#include <vector>

// A DrawBatch must show the very pixels that drawing each of its pieces on its own, in the
// order added, shows. Each test draws the same pieces both ways and compares every pixel.

namespace
{
/// Varied, partly transparent pixels, so that a wrong texture coordinate or order shows.
sf::Image patterned(sf::Vector2u size)
{
    sf::Image image;
    image.create(size.x, size.y);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            image.setPixel(x, y, sf::Color(x * 29 % 256, y * 41 % 256, (x * y) % 256, (x + y) % 4 == 0 ? 90 : 255));
    return image;
}

sf::RectangleShape rectangle(sf::Vector2f position, sf::Vector2f size, sf::Color fill, float outline = 0.f,
                             sf::Color outlineColor = sf::Color::White)
{
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    shape.setOutlineThickness(outline);
    shape.setOutlineColor(outlineColor);
    return shape;
}
} // namespace

class DrawBatchPixels : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_TRUE(reference.create(Width, Height));
        ASSERT_TRUE(first.loadFromImage(patterned({23, 17})));
        ASSERT_TRUE(second.loadFromImage(patterned({40, 40})));
        font = &cache.getFont("sansation.ttf");
    }

    /// A text in the game's font.
    sf::Text text(const sf::String& string, unsigned size, sf::Vector2f position, bool bold = true,
                  sf::Color color = sf::Color::White) const
    {
        sf::Text result(string, *font, size);
        result.setStyle(bold ? sf::Text::Bold : sf::Text::Regular);
        result.setFillColor(color);
        result.setPosition(position);
        return result;
    }

    /// One piece, which adds itself to a batch or draws itself on its own.
    struct Piece
    {
        std::function<void(DrawBatch&)> add;
        std::function<void(sf::RenderTarget&)> draw;
    };

    template <typename Drawable> static Piece piece(const Drawable& drawable)
    {
        return {[drawable](DrawBatch& batch) { batch.add(drawable); },
                [drawable](sf::RenderTarget& target) { target.draw(drawable); }};
    }

    /// Draws the pieces through one batch into the target and one by one into the reference;
    /// returns the draw calls the batch took and expects the same pixels, some of them drawn.
    std::size_t compare(const std::vector<Piece>& pieces)
    {
        target.clear(sf::Color(30, 60, 90));
        reference.clear(sf::Color(30, 60, 90));
        DrawBatch batch(target);
        for (const Piece& p : pieces)
        {
            p.add(batch);
            p.draw(reference);
        }
        const std::size_t runs = batch.runCount();
        batch.flush();
        EXPECT_EQ(batch.runCount(), 0u);

        reference.display();
        const sf::Image expected = reference.getTexture().copyToImage();
        EXPECT_EQ(differingPixels(capture(), expected), 0u);
        EXPECT_FALSE(inkBox(expected, sf::Color(30, 60, 90)).empty()) << "something was drawn";
        return runs;
    }

    sf::RenderTexture reference; ///< Drawn one piece at a time
    sf::Texture first;           ///< Two patterned textures
    sf::Texture second;
    const sf::Font* font = nullptr; ///< The game's font
};

TEST_F(DrawBatchPixels, SpritesMoveTurnScaleAndTintAsTheyDoDrawnAlone)
{
    struct Case
    {
        bool smooth;
        sf::IntRect textureRect;
        sf::Vector2f origin;
        sf::Vector2f position;
        float rotation;
        sf::Vector2f scale;
        sf::Color color;
    };
    const Case cases[] = {
        {false, {0, 0, 23, 17}, {0.f, 0.f}, {10.f, 10.f}, 0.f, {1.f, 1.f}, sf::Color::White},
        {true, {0, 0, 23, 17}, {11.f, 8.f}, {100.3f, 80.7f}, 33.3f, {1.f, 1.f}, sf::Color::White},
        {true, {3, 2, 12, 9}, {6.f, 4.f}, {200.5f, 200.25f}, -120.f, {2.f, 0.5f}, sf::Color(255, 120, 0, 170)},
        {true, {20, 0, -20, 17}, {10.f, 8.f}, {300.f, 100.f}, 725.f, {3.f, 3.f}, sf::Color(0, 130, 190, 90)},
        {false, {0, 0, 23, 17}, {11.f, 8.f}, {412.9f, 301.1f}, 90.f, {-1.f, 1.5f}, sf::Color::White},
    };
    for (const bool smooth : {false, true})
    {
        SCOPED_TRACE(smooth);
        first.setSmooth(smooth);
        std::vector<Piece> pieces;
        for (const Case& c : cases)
        {
            sf::Sprite sprite(first, c.textureRect);
            sprite.setOrigin(c.origin);
            sprite.setPosition(c.position);
            sprite.setRotation(c.rotation);
            sprite.setScale(c.scale);
            sprite.setColor(c.color);
            pieces.push_back(piece(sprite));
        }
        EXPECT_EQ(compare(pieces), 1u);
    }
}

TEST_F(DrawBatchPixels, ShapesFillAndOutlineAsTheyDoDrawnAlone)
{
    sf::CircleShape range(200.f, 90);
    range.setOrigin(200.f, 200.f);
    range.setPosition(345.f, 285.f);
    range.setFillColor(sf::Color(255, 255, 255, 18));
    range.setOutlineColor(sf::Color(255, 255, 255, 90));
    range.setOutlineThickness(1.f);

    sf::ConvexShape kite(4);
    kite.setPoint(0, {0.f, 0.f});
    kite.setPoint(1, {40.f, 15.5f});
    kite.setPoint(2, {0.f, 70.f});
    kite.setPoint(3, {-22.3f, 15.5f});
    kite.setPosition(700.5f, 100.25f);
    kite.setRotation(17.f);
    kite.setFillColor(sf::Color(200, 30, 30, 200));
    kite.setOutlineColor(sf::Color(20, 230, 40, 160));
    kite.setOutlineThickness(2.5f);

    const std::vector<Piece> pieces = {
        piece(rectangle({20.f, 698.f}, {20.f, 60.f}, sf::Color(150, 150, 150), 1.f, sf::Color(100, 100, 100))),
        piece(rectangle({40.f, 698.f}, {20.f, 60.f}, sf::Color(150, 150, 150), 3.f)),
        piece(rectangle({20.f, 713.f}, {20.f, 45.f * 0.37f}, sf::Color(15, 0, 0))),
        piece(rectangle({20.f, 713.f + 45.f * 0.37f}, {20.f, 45.f * 0.21f}, sf::Color(255, 131, 0))),
        piece(rectangle({932.f, 188.f}, {70.f, 50.f}, sf::Color::Transparent, 2.f, sf::Color(255, 255, 0))),
        piece(rectangle({600.5f, 500.75f}, {33.3f, 0.f}, sf::Color::Red)), // no height: nothing
        piece(rectangle({610.f, 520.f}, {30.f, 30.f}, sf::Color(110, 255, 110, 60), -4.f, sf::Color::Blue)),
        piece(range),
        piece(kite),
    };
    EXPECT_EQ(compare(pieces), 1u);
}

TEST_F(DrawBatchPixels, TextsLayTheirGlyphsOutAsTheyDoDrawnAlone)
{
    struct Case
    {
        const char* string;
        unsigned size;
        bool bold;
        sf::Color color;
    };
    const Case cases[] = {
        {"Gold: 1234567", 14, true, sf::Color::White},
        {"Jump cost: 0", 14, true, sf::Color(140, 105, 215)},
        {"-7", 12, false, sf::Color::Black},
        {"149", 12, false, sf::Color::Black},
        {"Build a barricade", 14, true, sf::Color(125, 100, 70)},
        {"AVATAR To Wa yy, fj", 30, true, sf::Color(30, 100, 150)},
        {"tab\there\r and  two\nlines", 16, false, sf::Color(150, 150, 150)},
        {"Jump cost: 88", 13, true, sf::Color(100, 100, 100, 200)},
        {"   ", 14, true, sf::Color::White}, // spaces only: nothing to draw
    };
    std::vector<Piece> pieces;
    float y = 10.f;
    for (const Case& c : cases)
    {
        pieces.push_back(piece(text(c.string, c.size, {20.f, y}, c.bold, c.color)));
        y += 45.f;
    }
    // A character beyond ASCII, given as UTF-8, and a text that is moved by its origin.
    const std::string dot = "Esc \xC2\xB7 quit";
    sf::Text centred = text(sf::String::fromUtf8(dot.begin(), dot.end()), 16, {512.f, 708.f}, false);
    centred.setOrigin(std::floor(centred.getLocalBounds().width * 0.5f), 0.f);
    pieces.push_back(piece(centred));

    // Texts of five sizes, placed apart: one draw call for each size.
    EXPECT_EQ(compare(pieces), 5u);
}

TEST_F(DrawBatchPixels, PiecesOfDifferentKindsKeepTheirOrderWhereTheyOverlap)
{
    sf::Sprite a(first);
    a.setPosition(100.f, 100.f);
    a.setScale(3.f, 3.f);
    sf::Sprite b(second);
    b.setPosition(130.f, 120.f);
    sf::Sprite overB = a;
    overB.setPosition(150.f, 140.f); // over b: drawn after it
    sf::Sprite apart = a;
    apart.setPosition(600.f, 100.f); // touches nothing after the first run: may join it

    std::vector<sf::Vertex> triangle = {sf::Vertex({500.f, 300.f}, sf::Color(255, 0, 0, 128)),
                                        sf::Vertex({620.f, 330.f}, sf::Color(0, 255, 0, 128)),
                                        sf::Vertex({540.f, 420.f}, sf::Color(0, 0, 255, 128))};
    const Piece plainTriangle{[triangle](DrawBatch& batch) { batch.add(triangle.data(), triangle.size(), nullptr); },
                              [triangle](sf::RenderTarget& target)
                              { target.draw(triangle.data(), triangle.size(), sf::Triangles); }};

    const std::vector<Piece> pieces = {
        piece(a),
        piece(b),
        piece(overB),
        piece(apart),
        // A panel, a caption on it and a panel over half the caption.
        piece(rectangle({480.f, 280.f}, {200.f, 160.f}, sf::Color(10, 10, 10, 225), 1.f, sf::Color(100, 100, 100))),
        plainTriangle,
        piece(text("Jump cost: 44", 13, {490.f, 400.f})),
        piece(rectangle({560.f, 395.f}, {100.f, 30.f}, sf::Color(200, 0, 0, 128))),
        piece(text("over", 13, {565.f, 398.f}, true, sf::Color::Black)),
        // Over the sprites, and drawn after them in the last run.
        piece(rectangle({140.f, 130.f}, {30.f, 30.f}, sf::Color(0, 255, 0, 100))),
    };
    // a; b; overB and apart; the panel, the triangle, both texts and the boxes in the font's run.
    EXPECT_EQ(compare(pieces), 4u);
}

TEST_F(DrawBatchPixels, APieceJoinsAnEarlierRunOnlyWhenNothingAfterItCouldCoverIt)
{
    struct Case
    {
        const char* name;
        sf::Vector2f thirdPosition; ///< Where the second sprite of the first texture goes
        std::size_t runs;
    };
    // The sprite of the second texture covers [200, 240) x [200, 240).
    const Case cases[] = {
        {"far apart", {400.f, 400.f}, 2},
        {"overlapping", {230.f, 230.f}, 3},
        {"a pixel apart", {241.f, 200.f}, 3},
        {"beyond the margin", {243.f, 200.f}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::Sprite one(first);
        one.setPosition(10.f, 10.f);
        sf::Sprite two(second);
        two.setPosition(200.f, 200.f);
        sf::Sprite three(first);
        three.setPosition(c.thirdPosition);
        EXPECT_EQ(compare({piece(one), piece(two), piece(three)}), c.runs);
    }
}

TEST_F(DrawBatchPixels, APiecePassesBetweenTheFarApartPiecesOfALaterRun)
{
    struct Case
    {
        const char* name;
        sf::Vector2f lastPosition; ///< Where the second sprite of the first texture goes
        std::size_t runs;
    };
    // The second texture's run has a sprite at the top left and one far below it: a piece in
    // the gap between them touches neither, one on either of them does.
    const Case cases[] = {
        {"in the gap", {10.f, 200.f}, 2},
        {"on the top one", {20.f, 20.f}, 3},
        {"on the bottom one", {20.f, 410.f}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::Sprite earlier(first);
        earlier.setPosition(300.f, 200.f);
        sf::Sprite top(second);
        top.setPosition(10.f, 10.f);
        sf::Sprite bottom(second);
        bottom.setPosition(10.f, 400.f);
        sf::Sprite last(first);
        last.setPosition(c.lastPosition);
        EXPECT_EQ(compare({piece(earlier), piece(top), piece(bottom), piece(last)}), c.runs);
    }
}

TEST_F(DrawBatchPixels, TexturedShapesAndSlantedTextsAreDrawnInTheirTurn)
{
    sf::RectangleShape textured({60.f, 60.f});
    textured.setTexture(&second);
    textured.setPosition(110.f, 110.f);
    sf::Text underlined = text("Under", 30, {100.f, 120.f});
    underlined.setStyle(sf::Text::Underlined | sf::Text::Italic);
    sf::Text outlined = text("Out", 30, {120.f, 130.f});
    outlined.setOutlineThickness(2.f);
    outlined.setOutlineColor(sf::Color::Red);
    const std::vector<Piece> pieces = {
        piece(rectangle({100.f, 100.f}, {80.f, 80.f}, sf::Color(0, 0, 200))),
        piece(textured),
        piece(rectangle({150.f, 150.f}, {80.f, 80.f}, sf::Color(0, 200, 0, 150))),
        piece(underlined),
        piece(outlined),
        piece(rectangle({160.f, 125.f}, {30.f, 30.f}, sf::Color(200, 0, 0, 150))),
    };
    compare(pieces);
}
