// knockabout: plays the game in a window, or headless with a one-line JSON summary at the end; built for
// the web, it plays in the browser's page.
#include "app/ContentCheck.h"
#include "app/Options.h"
#include "app/Run.h"
#include "app/WebRun.h"
#include "engine/platform/BrowserPage.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    if (options.check) return app::checkContent(options);
    if (engine::page::available()) return app::runInBrowser(options);
    return app::run(options);
}
