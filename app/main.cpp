// knockabout: plays the game in a window, or headless with a one-line JSON summary at the end.
#include "app/ContentCheck.h"
#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    if (options.check) return app::checkContent(options);
    return app::run(options);
}
