// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace sf
{
class Drawable;
class RenderTarget;
class Shape;
class Sprite;
class Text;
class Texture;
} // namespace sf

/// Sprites, plain shapes, texts and ready triangles gathered into few draw calls, drawn so that
/// the target shows the very pixels that drawing each piece on its own, in the order added, gives.
///
/// Pieces go into runs, one draw call each. A piece joins the latest run of its texture unless
/// a piece of a later run could touch the same pixels; otherwise it starts a new run at the end.
/// Plain-coloured pieces also join runs of a font's texture: every page of an SFML font keeps
/// white texels at its top-left corner (texts draw their underlines with them), and a colour
/// times white is that colour.
class DrawBatch
{
public:
    /// Draws into the target when flushed.
    explicit DrawBatch(sf::RenderTarget& target);

    /// Adds a sprite with the vertices it would draw itself with.
    void add(const sf::Sprite& sprite);

    /// Adds a shape's fill and outline as it would draw them; a textured shape is drawn at once.
    void add(const sf::Shape& shape);

    /// Adds the glyphs of a text, laid out as the text lays them out. Texts with an outline or
    /// with an underlined, struck-through or italic style are drawn at once instead.
    void add(const sf::Text& text);

    /// Adds triangles in target coordinates: textured (texture coordinates in pixels) or plain.
    void add(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture);

    /// Starts a run of its own at the end for that many textured quads, in target coordinates
    /// (texture coordinates in pixels), for a piece so large that it is written straight into the
    /// run's storage: returns room for their corners, four a quad in the order of quad::Corner,
    /// which the caller fills before calling endQuads. Each quad is drawn as its two triangles,
    /// from the corners as they lie, without a copy of the triangles.
    sf::Vertex* beginQuads(const sf::Texture* texture, std::size_t count);

    /// Ends the quads begun: moves them by the transform where they lie and takes their bounds.
    void endQuads();

    /// Moves every piece added from now on by the transform, as a render state's transform moves
    /// what it draws (a large map drawn smaller); the identity leaves pieces where they are.
    void setTransform(const sf::Transform& transform);

    /// Draws every run into the target and empties the batch.
    void flush();

    /// Most quads of a run of quads drawn by one OpenGL call: the 65 536 corners that 16-bit
    /// indices can number. One short index list then serves every call, where indices for every
    /// quad of the particles would be tens of megabytes written and read each frame.
    static constexpr std::size_t QuadsPerCall = 16384;

    /// Runs the pieces added since the last flush make: a draw call each, but for a run of quads,
    /// which takes one per QuadsPerCall of its quads.
    std::size_t runCount() const { return m_used; }

private:
    /// What a piece is drawn with, which decides the runs it may join.
    enum class Kind
    {
        Plain,    ///< No texture: a colour only
        Textured, ///< A texture
        Glyphs    ///< A font's texture, which also has white texels for plain pieces
    };

    /// Triangles drawn in one call.
    struct Run
    {
        const sf::Texture* texture = nullptr; ///< Texture of the run, none for plain pieces only
        bool takesPlain = true;               ///< Plain pieces may join: no texture, or a font's
        sf::FloatRect bounds;                 ///< Box around every vertex of the run
        std::vector<sf::FloatRect> areas;     ///< A few boxes that hold every vertex of the run between them
        std::vector<sf::Vertex> vertices;     ///< Triangles, in the order added
        std::size_t quads = 0;                ///< Quads of a run of quads, none in a run of triangles
        std::vector<sf::Vertex> corners;      ///< Corners of those quads, four each; kept at its largest
    };

    /// Most boxes a run keeps of where its pieces lie: a run whose pieces lie apart (the Hud's texts
    /// at the top and along the bottom) then lets pieces between them pass over it.
    static constexpr std::size_t MaxAreas = 4;

    /// Where plain pieces sample a font's texture: the corner shared by its four white texels.
    static inline const sf::Vector2f WhiteTexel{1.f, 1.f};

    /// True when a piece reaching that far could touch a pixel of the run.
    static bool touches(const Run& run, const sf::FloatRect& reach);

    /// Takes the box of a piece added to the run into its areas.
    static void cover(Run& run, const sf::FloatRect& bounds);

    /// Puts the piece's triangles into the run it may join, or into a new run at the end.
    void append(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture, Kind kind);

    /// True when a piece of that texture and kind may join the run.
    static bool accepts(const Run& run, const sf::Texture* texture, Kind kind);

    /// Draws a run of quads: every quad's two triangles, picked from its corners by index.
    void drawQuads(const Run& run);

    /// Draws a piece the batch cannot take, after everything added before it.
    void drawAlone(const sf::Drawable& drawable);

    /// Appends the fill of a shape: the fan of triangles from the centre of its points.
    void appendShapeFill(const sf::Shape& shape);

    /// Appends the outline of a shape: the band of triangles around its points.
    void appendShapeOutline(const sf::Shape& shape);

    sf::RenderTarget& m_target;            ///< Where the runs are drawn
    std::vector<Run> m_runs;               ///< Runs, the first m_used in use; the rest keep their storage
    std::size_t m_used = 0;                ///< Runs in use
    std::vector<sf::Vertex> m_scratch;     ///< The piece being built
    sf::Transform m_transform;             ///< Moves the pieces added
    bool m_moving = false;                 ///< m_transform is not the identity
    std::vector<sf::Vertex> m_moved;       ///< The piece being added, moved by m_transform
    std::vector<unsigned short> m_indices; ///< Corners of the triangles of QuadsPerCall quads, in order
};
