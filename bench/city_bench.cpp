// The city's data: reading the map file and the building catalogue.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/match/BuildData.h"
#include "game/scene/BuildingCatalogue.h"

namespace {

// The static is filled on the first call only, so callers that fetch the text before their timed
// loop keep the file read out of the measurement. A failed load is kept as an empty string and not
// tried again.
const std::string& mapText() {
    static const std::string text = [] {
        engine::Resources res(engine::Resources::defaultRoot());
        return res.loadText("Json/map0").value_or(std::string());
    }();
    return text;
}

void BM_CityMapParseJson(benchmark::State& state) {
    const std::string& text = mapText();
    if (text.empty()) {
        state.SkipWithError("no Json/map0");
        return;
    }
    size_t records = 0;
    for (auto _ : state) {
        engine::JsonParse parsed = engine::parseJson(text);
        // A failed parse counts as 0 records, so the counter reveals a run that timed only the
        // error path. The value left after the loop is the last iteration's.
        records = parsed.ok() ? (*parsed.value)["builds"].size() : 0;
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CityMapParseJson)->Unit(benchmark::kMillisecond);

// Text to the records the match controller keeps.
void BM_CityMapParseRecords(benchmark::State& state) {
    const std::string& text = mapText();
    for (auto _ : state) {
        game::JsonPack pack;
        std::string error;
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(game::parseJsonPack(text, pack, error, warnings));
        benchmark::DoNotOptimize(pack);
    }
}
BENCHMARK(BM_CityMapParseRecords)->Unit(benchmark::kMillisecond);

void BM_BuildingCatalogueRegister(benchmark::State& state) {
    engine::Resources source(engine::Resources::defaultRoot());
    const std::string text = source.loadText(game::kBuildCataloguePath).value_or(std::string());
    for (auto _ : state) {
        // Each pass registers into a new Resources, so no pass meets the templates of the one
        // before. Making that object is part of the measured time, while reading the catalogue
        // text is not.
        engine::Resources res(source.root());
        benchmark::DoNotOptimize(game::registerBuildingTemplates(res, text, "bench"));
    }
}
BENCHMARK(BM_BuildingCatalogueRegister)->Unit(benchmark::kMillisecond);

}  // namespace
