// SPDX-License-Identifier: GPL-3.0-or-later

// A map larger than its room on the screen is drawn smaller, and pointed at where it is drawn.

#include "ApplicationFixture.hpp"

namespace
{
TEST_F(ApplicationFixture, MapsUpToTheDefaultSizeKeepTheirSize)
{
    for (unsigned side : {8u, 23u})
    {
        start(roomMap(side));
        EXPECT_EQ(app->mapScale(), 1.f) << side;
    }
}

TEST_F(ApplicationFixture, ALargeMapIsDrawnSmallerAndClickedWhereItIsDrawn)
{
    start(roomMap(30));
    EXPECT_FLOAT_EQ(app->mapScale(), 690.f / 900.f);
    clickAt({500.f, 500.f});
    clickAt(buttonCentre(1)); // a barricade

    // The tile in the bottom-right corner of the floor, where it is drawn.
    clickAt(tileCentre(27, 27));
    EXPECT_EQ(app->world().state.tileMap.at(27, 27), static_cast<unsigned>(BarricadeSite));

    // Beyond the drawn map, though within the map's own size, a click builds nothing.
    clickAt({700.f, 300.f});
    EXPECT_EQ(app->world().state.barricades.size(), 1u);
    EXPECT_EQ(app->world().gold, 30u);
}
} // namespace
