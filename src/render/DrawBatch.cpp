// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/DrawBatch.hpp"

#include "render/Quad.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cstdlib>

namespace
{
/// Margin around a piece's vertices within which it may touch pixels: a pixel is drawn when a
/// sample point inside it is covered, so two pieces whose boxes lie further apart never share one.
constexpr float TouchMargin = 2.f;

/// Box around the vertices.
sf::FloatRect boundsOf(const sf::Vertex* vertices, std::size_t count)
{
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (std::size_t i = 1; i < count; ++i)
    {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    return sf::FloatRect(left, top, right - left, bottom - top);
}

/// The smallest box holding both.
sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return sf::FloatRect(left, top, right - left, bottom - top);
}

/// Appends the quad of a glyph whose pen stands at the point, as two triangles. The quad reaches
/// one pixel beyond the glyph on every side, into its clear margin in the font's texture.
void appendGlyph(std::vector<sf::Vertex>& triangles, const sf::Glyph& glyph, sf::Vector2f pen,
                 const sf::Transform& transform, sf::Color color)
{
    const float padding = 1.f;
    const float left = pen.x + (glyph.bounds.left - padding);
    const float top = pen.y + (glyph.bounds.top - padding);
    const float right = pen.x + (glyph.bounds.left + glyph.bounds.width + padding);
    const float bottom = pen.y + (glyph.bounds.top + glyph.bounds.height + padding);
    const sf::IntRect& rect = glyph.textureRect;
    const float u1 = static_cast<float>(rect.left) - padding;
    const float v1 = static_cast<float>(rect.top) - padding;
    const float u2 = static_cast<float>(rect.left + rect.width) + padding;
    const float v2 = static_cast<float>(rect.top + rect.height) + padding;
    const sf::Vertex topLeft(transform.transformPoint(left, top), color, {u1, v1});
    const sf::Vertex topRight(transform.transformPoint(right, top), color, {u2, v1});
    const sf::Vertex bottomLeft(transform.transformPoint(left, bottom), color, {u1, v2});
    const sf::Vertex bottomRight(transform.transformPoint(right, bottom), color, {u2, v2});
    triangles.insert(triangles.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
}
} // namespace

DrawBatch::DrawBatch(sf::RenderTarget& target) : m_target(target) {}

void DrawBatch::add(const sf::Sprite& sprite)
{
    const sf::Texture* texture = sprite.getTexture();
    if (!texture)
        return;

    // The four corners of the sprite, moved by its transform as the target moves the
    // vertices of so small a piece itself.
    const sf::IntRect rect = sprite.getTextureRect();
    const float width = static_cast<float>(std::abs(rect.width));
    const float height = static_cast<float>(std::abs(rect.height));
    const float left = static_cast<float>(rect.left);
    const float right = left + static_cast<float>(rect.width);
    const float top = static_cast<float>(rect.top);
    const float bottom = top + static_cast<float>(rect.height);
    const sf::Transform& transform = sprite.getTransform();
    const sf::Color color = sprite.getColor();
    const sf::Vertex corners[4] = {
        sf::Vertex(transform.transformPoint(0.f, 0.f), color, {left, top}),
        sf::Vertex(transform.transformPoint(0.f, height), color, {left, bottom}),
        sf::Vertex(transform.transformPoint(width, 0.f), color, {right, top}),
        sf::Vertex(transform.transformPoint(width, height), color, {right, bottom}),
    };
    m_scratch.clear();
    quad::appendTriangles(m_scratch, corners);
    append(m_scratch.data(), m_scratch.size(), texture, Kind::Textured);
}

void DrawBatch::add(const sf::Text& text)
{
    const sf::Font* font = text.getFont();
    if (!font)
        return;
    if ((text.getStyle() & ~sf::Text::Bold) != 0 || text.getOutlineThickness() != 0.f)
    {
        drawAlone(text);
        return;
    }

    // The pen starts one character size down, on the first baseline; spaces, tabs and line
    // breaks only move it, and every other character leaves one quad of its glyph.
    const unsigned size = text.getCharacterSize();
    const bool bold = (text.getStyle() & sf::Text::Bold) != 0;
    float spaceWidth = font->getGlyph(U' ', size, bold).advance;
    const float letterSpacing = (spaceWidth / 3.f) * (text.getLetterSpacing() - 1.f);
    spaceWidth += letterSpacing;
    const float lineSpacing = font->getLineSpacing(size) * text.getLineSpacing();
    const sf::Transform& transform = text.getTransform();
    const sf::Color color = text.getFillColor();

    m_scratch.clear();
    float x = 0.f;
    float y = static_cast<float>(size);
    sf::Uint32 previous = 0;
    for (const sf::Uint32 character : text.getString())
    {
        if (character == U'\r')
            continue;
        x += font->getKerning(previous, character, size);
        previous = character;
        if (character == U' ' || character == U'\t' || character == U'\n')
        {
            x += character == U' ' ? spaceWidth : character == U'\t' ? spaceWidth * 4 : 0.f;
            if (character == U'\n')
            {
                y += lineSpacing;
                x = 0.f;
            }
            continue;
        }

        const sf::Glyph& glyph = font->getGlyph(character, size, bold);
        appendGlyph(m_scratch, glyph, {x, y}, transform, color);
        x += glyph.advance + letterSpacing;
    }
    append(m_scratch.data(), m_scratch.size(), &font->getTexture(size), Kind::Glyphs);
}

void DrawBatch::add(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture)
{
    if (texture)
    {
        append(vertices, count, texture, Kind::Textured);
        return;
    }
    // Plain triangles may land in a font's run: they sample its white texels there.
    m_scratch.assign(vertices, vertices + count);
    for (sf::Vertex& vertex : m_scratch)
        vertex.texCoords = WhiteTexel;
    append(m_scratch.data(), m_scratch.size(), nullptr, Kind::Plain);
}

void DrawBatch::flush()
{
    for (std::size_t i = 0; i < m_used; ++i)
    {
        Run& run = m_runs[i];
        if (run.quads > 0)
            drawQuads(run);
        else
            m_target.draw(run.vertices.data(), run.vertices.size(), sf::Triangles, sf::RenderStates(run.texture));
        run.vertices.clear();
        run.quads = 0;
    }
    m_used = 0;
}

bool DrawBatch::accepts(const Run& run, const sf::Texture* texture, Kind kind)
{
    // A run of quads is drawn from their corners alone.
    if (run.quads > 0)
        return false;
    switch (kind)
    {
    case Kind::Plain:
        return run.takesPlain;
    case Kind::Textured:
        return run.texture == texture;
    case Kind::Glyphs:
        // A run of plain pieces only takes the font's texture on.
        return run.texture == texture || (run.texture == nullptr && run.takesPlain);
    }
    return false;
}

void DrawBatch::setTransform(const sf::Transform& transform)
{
    m_transform = transform;
    const float* matrix = transform.getMatrix();
    m_moving = !std::equal(matrix, matrix + 16, sf::Transform::Identity.getMatrix());
}

void DrawBatch::append(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture, Kind kind)
{
    if (count == 0)
        return;
    if (m_moving)
    {
        m_moved.assign(vertices, vertices + count);
        for (sf::Vertex& vertex : m_moved)
            vertex.position = m_transform.transformPoint(vertex.position);
        vertices = m_moved.data();
    }
    const sf::FloatRect bounds = boundsOf(vertices, count);
    const sf::FloatRect reach(bounds.left - TouchMargin, bounds.top - TouchMargin, bounds.width + 2.f * TouchMargin,
                              bounds.height + 2.f * TouchMargin);

    // Look back for a run to join; the piece may pass over a run only if it touches none of
    // that run's pixels, since it will be drawn before it.
    std::size_t chosen = m_used;
    for (std::size_t i = m_used; i-- > 0;)
    {
        if (accepts(m_runs[i], texture, kind))
        {
            chosen = i;
            break;
        }
        if (touches(m_runs[i], reach))
            break;
    }

    if (chosen == m_used)
    {
        if (m_used == m_runs.size())
            m_runs.emplace_back();
        Run& run = m_runs[m_used++];
        run.texture = texture;
        run.takesPlain = kind != Kind::Textured;
        run.bounds = bounds;
        run.areas.clear();
    }
    Run& run = m_runs[chosen];
    if (kind == Kind::Glyphs)
    {
        run.texture = texture;
        run.takesPlain = true;
    }
    run.bounds = unite(run.bounds, bounds);
    cover(run, bounds);
    run.vertices.insert(run.vertices.end(), vertices, vertices + count);
}

bool DrawBatch::touches(const Run& run, const sf::FloatRect& reach)
{
    if (!reach.intersects(run.bounds))
        return false;
    for (const sf::FloatRect& area : run.areas)
    {
        if (reach.intersects(area))
            return true;
    }
    return false;
}

void DrawBatch::cover(Run& run, const sf::FloatRect& bounds)
{
    // A piece that overlaps an area widens it; one apart from all gets an area of its own while
    // there is room, and otherwise widens the last.
    for (sf::FloatRect& area : run.areas)
    {
        if (area.intersects(bounds))
        {
            area = unite(area, bounds);
            return;
        }
    }
    if (run.areas.size() < MaxAreas)
        run.areas.push_back(bounds);
    else
        run.areas.back() = unite(run.areas.back(), bounds);
}

void DrawBatch::drawAlone(const sf::Drawable& drawable)
{
    flush();
    m_target.draw(drawable, sf::RenderStates(m_transform));
}
