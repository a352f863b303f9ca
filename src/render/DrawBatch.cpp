// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/DrawBatch.hpp"

#include "render/Quad.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
/// Where plain pieces sample a font's texture: the corner shared by its four white texels.
const sf::Vector2f WhiteTexel(1.f, 1.f);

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

/// Appends the triangles of a strip, each with its vertices in the strip's order.
void appendStrip(std::vector<sf::Vertex>& triangles, const sf::Vertex* strip, std::size_t count)
{
    for (std::size_t i = 0; i + 2 < count; ++i)
        triangles.insert(triangles.end(), {strip[i], strip[i + 1], strip[i + 2]});
}

/// Unit normal of the edge from a to b, or the zero vector for an edge of no length.
sf::Vector2f edgeNormal(sf::Vector2f a, sf::Vector2f b)
{
    sf::Vector2f normal(a.y - b.y, b.x - a.x);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length != 0.f)
        normal /= length;
    return normal;
}

float dot(sf::Vector2f a, sf::Vector2f b)
{
    return a.x * b.x + a.y * b.y;
}

/// Centre of the box around a shape's points, the common corner of its fill's triangles.
sf::Vector2f shapeCentre(const sf::Shape& shape)
{
    const std::size_t count = shape.getPointCount();
    sf::Vector2f low = shape.getPoint(0), high = low;
    for (std::size_t i = 1; i < count; ++i)
    {
        const sf::Vector2f point = shape.getPoint(i);
        low = sf::Vector2f(std::min(low.x, point.x), std::min(low.y, point.y));
        high = sf::Vector2f(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    const sf::Vector2f size = high - low;
    return sf::Vector2f(low.x + size.x / 2.f, low.y + size.y / 2.f);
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

void DrawBatch::add(const sf::Shape& shape)
{
    if (shape.getTexture())
    {
        drawAlone(shape);
        return;
    }
    if (shape.getPointCount() < 3)
        return;
    // A fully transparent fill changes no pixel.
    if (shape.getFillColor().a != 0)
        appendShapeFill(shape);
    if (shape.getOutlineThickness() != 0.f)
        appendShapeOutline(shape);
}

void DrawBatch::appendShapeFill(const sf::Shape& shape)
{
    const sf::Transform& transform = shape.getTransform();
    const sf::Color color = shape.getFillColor();
    const std::size_t count = shape.getPointCount();
    const sf::Vertex centre(transform.transformPoint(shapeCentre(shape)), color, WhiteTexel);

    m_scratch.clear();
    sf::Vertex previous(transform.transformPoint(shape.getPoint(0)), color, WhiteTexel);
    const sf::Vertex first = previous;
    for (std::size_t i = 1; i <= count; ++i)
    {
        const sf::Vertex next =
            i < count ? sf::Vertex(transform.transformPoint(shape.getPoint(i)), color, WhiteTexel) : first;
        m_scratch.insert(m_scratch.end(), {centre, previous, next});
        previous = next;
    }
    append(m_scratch.data(), m_scratch.size(), nullptr, Kind::Plain);
}

void DrawBatch::appendShapeOutline(const sf::Shape& shape)
{
    // Each point gets an inner vertex on it and an outer one pushed out along the mitre of its
    // two edges by the thickness; the band closes on the first point again.
    const std::size_t count = shape.getPointCount();
    const sf::Vector2f centre = shapeCentre(shape);
    const float thickness = shape.getOutlineThickness();
    const sf::Transform& transform = shape.getTransform();
    const sf::Color color = shape.getOutlineColor();

    std::vector<sf::Vertex> band;
    band.reserve(2 * count + 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        const sf::Vector2f before = shape.getPoint(i == 0 ? count - 1 : i - 1);
        const sf::Vector2f point = shape.getPoint(i);
        const sf::Vector2f after = shape.getPoint(i + 1 == count ? 0 : i + 1);
        sf::Vector2f n1 = edgeNormal(before, point);
        sf::Vector2f n2 = edgeNormal(point, after);
        // Both normals point away from the shape's centre, whichever way its points turn.
        if (dot(n1, centre - point) > 0.f)
            n1 = -n1;
        if (dot(n2, centre - point) > 0.f)
            n2 = -n2;
        const float factor = 1.f + (n1.x * n2.x + n1.y * n2.y);
        const sf::Vector2f mitre = (n1 + n2) / factor;
        band.emplace_back(transform.transformPoint(point), color, WhiteTexel);
        band.emplace_back(transform.transformPoint(point + mitre * thickness), color, WhiteTexel);
    }
    band.push_back(band[0]);
    band.push_back(band[1]);

    m_scratch.clear();
    appendStrip(m_scratch, band.data(), band.size());
    append(m_scratch.data(), m_scratch.size(), nullptr, Kind::Plain);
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
