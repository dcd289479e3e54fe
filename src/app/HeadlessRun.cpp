#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "engine/Json.h"
#include "engine/Scene.h"

namespace app {

int runHeadless(const Options& o) {
    engine::Scene scene;
    const int frames = o.frames < 0 ? 600 : o.frames;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        scene.runFrame(o.dt);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine::Json line;
    line["frames"] = frames;
    line["gameSeconds"] = scene.time().time;
    line["wallSeconds"] = seconds;
    std::printf("%s\n", engine::dumpJson(line).c_str());
    return 0;
}

}  // namespace app
