// Writes a document of 100 000 small records with our writer, beside nlohmann-json's dump() of the same data.
#include "data/json/JsonWriter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace vanrik;

namespace {

struct Record
{
    std::int64_t Id;
    QString Name;
    NText Floor;
    float X;
    float Y;
    bool Active;
    Guid Key;
};

const std::vector<Record>& records()
{
    static const std::vector<Record> data = [] {
        std::vector<Record> out;
        out.reserve(100'000);
        for (int i = 0; i < 100'000; ++i)
            out.push_back({i, QStringLiteral("Rauchmelder %1 Flur S\u00FCd").arg(i),
                           i % 3 ? NText(QStringLiteral("EG")) : NText(), float(i) * 0.25f, 300.5f - float(i % 97),
                           i % 2 == 0, Guid::newGuid()});
        return out;
    }();
    return data;
}

void BM_JsonWriter(benchmark::State& state)
{
    static const JsonKey kId(u"Id"), kName(u"Name"), kFloor(u"Floor"), kX(u"X"), kY(u"Y"), kActive(u"Active"),
        kKey(u"Key");
    const auto& data = records();
    std::size_t bytes = 0;
    for (auto _ : state) {
        JsonWriter w;
        w.writeStartArray();
        for (const Record& r : data) {
            w.writeStartObject();
            w.writePropertyName(kId);
            w.writeNumber(r.Id);
            w.writePropertyName(kName);
            w.writeString(r.Name);
            w.writePropertyName(kFloor);
            w.writeString(r.Floor);
            w.writePropertyName(kX);
            w.writeNumber(r.X);
            w.writePropertyName(kY);
            w.writeNumber(r.Y);
            w.writePropertyName(kActive);
            w.writeBool(r.Active);
            w.writePropertyName(kKey);
            w.writeGuid(r.Key);
            w.writeEndObject();
        }
        w.writeEndArray();
        bytes = w.view().size();
        benchmark::DoNotOptimize(w.view().data());
    }
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
    state.counters["bytes"] = double(bytes);
    state.SetLabel("peer=BM_NlohmannDump");
}

void BM_NlohmannDump(benchmark::State& state)
{
    nlohmann::json doc = nlohmann::json::array();
    for (const Record& r : records()) {
        nlohmann::json o;
        o["Id"] = r.Id;
        o["Name"] = r.Name.toStdString();
        o["Floor"] = r.Floor ? nlohmann::json(r.Floor->toStdString()) : nlohmann::json(nullptr);
        o["X"] = r.X;
        o["Y"] = r.Y;
        o["Active"] = r.Active;
        o["Key"] = r.Key.toString().toStdString();
        doc.push_back(std::move(o));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string s = doc.dump();
        bytes = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
    state.counters["bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_JsonWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
