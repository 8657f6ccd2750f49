// The command line of terrain-maps (its refusals are checked on the program itself).
#include "tools/maps/MapsOptions.h"

#include <gtest/gtest.h>

TEST(MapsOptions, DefaultsAndValues) {
    const TMapsOptions plain = ParseMapsOptions({"N45E006.hgt"});
    EXPECT_EQ(plain.Input, "N45E006.hgt");
    EXPECT_EQ(plain.Out, "terrain-maps-out");
    EXPECT_FALSE(plain.Window);
    EXPECT_FALSE(plain.Interval);
    const TMapsOptions o = ParseMapsOptions(
        {"--out", "alps", "--window", "0,450,1201,300", "--interval", "2.5", "N45E006.hgt"});
    EXPECT_EQ(o.Out, "alps");
    EXPECT_EQ(o.Window, (TWindow{0, 450, 1201, 300}));
    EXPECT_EQ(o.Interval, 2.5);
    // After "--" a name that begins with a dash is the file.
    EXPECT_EQ(ParseMapsOptions({"--", "-odd.tif"}).Input, "-odd.tif");
    EXPECT_TRUE(ParseMapsOptions({"--help"}).Help);
    EXPECT_TRUE(ParseMapsOptions({"--version"}).Version);
}
