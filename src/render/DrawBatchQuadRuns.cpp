// SPDX-License-Identifier: GPL-3.0-or-later

// The batch's runs of quads: a piece so large (the particles) that its corners are written
// straight into the run, and drawn with indexed calls that pick each quad's two triangles.

#include "render/DrawBatch.hpp"

#include "render/Quad.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstddef>

sf::Vertex* DrawBatch::beginQuads(const sf::Texture* texture, std::size_t count)
{
    if (m_used == m_runs.size())
        m_runs.emplace_back();
    Run& run = m_runs[m_used++];
    run.texture = texture;
    run.takesPlain = false;
    run.quads = count;
    // The storage only grows, so that a frame's corners are written where the last frame's lay.
    if (run.corners.size() < 4 * count)
        run.corners.resize(4 * count);
    return run.corners.data();
}

void DrawBatch::endQuads()
{
    Run& run = m_runs[m_used - 1];
    if (run.quads == 0)
    {
        --m_used;
        return;
    }
    // Moved where they lie, with the arithmetic of sf::Transform::transformPoint, and measured
    // on the way.
    sf::Vertex* const begin = run.corners.data();
    sf::Vertex* const end = begin + 4 * run.quads;
    const float* m = m_transform.getMatrix();
    float left = begin->position.x, right = left, top = begin->position.y, bottom = top;
    for (sf::Vertex* corner = begin; corner != end; ++corner)
    {
        sf::Vector2f& p = corner->position;
        if (m_moving)
            p = sf::Vector2f(m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    run.bounds = sf::FloatRect(left, top, right - left, bottom - top);
    run.areas.assign(1, run.bounds);
}

void DrawBatch::drawQuads(const Run& run)
{
    // Corner indices of every quad's two triangles, for as many quads as one call draws.
    if (m_indices.empty())
    {
        m_indices.reserve(QuadsPerCall * quad::TriangleCorners.size());
        for (std::size_t q = 0; q < QuadsPerCall; ++q)
        {
            for (const unsigned corner : quad::TriangleCorners)
                m_indices.push_back(static_cast<unsigned short>(4 * q + corner));
        }
    }
    if (!m_target.setActive(true))
        return;

    // The states SFML draws a vertex array with: its own defaults (alpha blending, identity
    // model-view, the vertex, colour and texture coordinate arrays on), the target's view, and
    // the texture in pixel coordinates.
    m_target.resetGLStates();
    const sf::View& view = m_target.getView();
    const sf::IntRect viewport = m_target.getViewport(view);
    const int bottom = static_cast<int>(m_target.getSize().y) - (viewport.top + viewport.height);
    glViewport(viewport.left, bottom, viewport.width, viewport.height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(view.getTransform().getMatrix());
    glMatrixMode(GL_MODELVIEW);
    sf::Texture::bind(run.texture, sf::Texture::Pixels);

    // The quads in order, a call for each QuadsPerCall of them, each call's corners numbered
    // from its first.
    for (std::size_t first = 0; first < run.quads; first += QuadsPerCall)
    {
        const std::size_t quads = std::min(QuadsPerCall, run.quads - first);
        const char* data = reinterpret_cast<const char*>(run.corners.data() + 4 * first);
        glVertexPointer(2, GL_FLOAT, sizeof(sf::Vertex), data + offsetof(sf::Vertex, position));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(sf::Vertex), data + offsetof(sf::Vertex, color));
        glTexCoordPointer(2, GL_FLOAT, sizeof(sf::Vertex), data + offsetof(sf::Vertex, texCoords));
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(4 * quads - 1),
                            static_cast<GLsizei>(quad::TriangleCorners.size() * quads), GL_UNSIGNED_SHORT,
                            m_indices.data());
    }

    // SFML's record of the OpenGL states holds again for what it draws next.
    m_target.resetGLStates();
}
