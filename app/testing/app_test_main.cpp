// The main of the application test programs: GoogleTest's, with the app's scene table installed
// first, so that a scene under test leads where the app's own would (the splash into the menu,
// a song's Next into the next song). Core, songs and scenes cannot name the table themselves.
#include <gtest/gtest.h>

#include "app/scene_table.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    installAppScenes();
    return RUN_ALL_TESTS();
}
