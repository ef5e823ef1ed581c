// cipher_vs_zlib: the payload cipher's round trip (encodeText + decodeText) of a 10 MiB JSON
// array of records, against zlib alone (raw deflate at level 6 + inflate) of the same bytes.
// The cipher adds the UTF-16/UTF-8 conversions, the CRC-32, base64, the three rounds each way
// and strict UTF-8 validation on top of zlib; the goal is at most 1.3.
#include <zlib.h>

#include <QString>
#include <stdexcept>

#include "bench/bench_metrics.h"
#include "jux_common/classes/core/crypto.h"

namespace {

// A JSON array of schedule-like records, with Polish text, of at least `bytes` UTF-8 bytes.
// A fixed pseudo-random sequence, so every run measures the same data.
const QString& sampleJson() {
    static const QString json = [] {
        constexpr qsizetype kBytes = 10 * 1024 * 1024;
        const char* const names[] = {"Worek żółty", "Worek niebieski", "Pojemnik brązowy",
                                     "Odpady zmieszane", "Szkło białe i kolorowe"};
        uint32_t state = 12345;
        auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return (state >> 8) & 0xFFFFFF;
        };
        std::string text = "[";
        for (int id = 1; text.size() < kBytes; ++id) {
            char record[320];
            std::snprintf(record, sizeof record,
                          "%s{\"ID\":%d,\"LocationID\":%u,\"BagID\":%u,\"Date\":\"2024-%02u-%02u "
                          "00:00:00\",\"Name\":\"%s %u\",\"Count\":%u,\"Deleted\":%u,"
                          "\"Timestamp\":\"2024-01-%02u %02u:%02u:%02u\"}",
                          id == 1 ? "" : ",", id, next() % 500, next() % 12, next() % 12 + 1,
                          next() % 28 + 1, names[next() % 5], next() % 10000, next() % 5,
                          next() % 2, next() % 28 + 1, next() % 24, next() % 60, next() % 60);
            text += record;
        }
        text += "]";
        return QString::fromStdString(text);
    }();
    return json;
}

void BM_ZlibDeflateInflate(benchmark::State& state) {
    const QByteArray bytes = sampleJson().toUtf8();
    for (auto _ : state) {
        z_stream deflater{};
        deflateInit2(&deflater, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        QByteArray compressed(deflateBound(&deflater, bytes.size()), Qt::Uninitialized);
        deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        deflater.avail_in = bytes.size();
        deflater.next_out = reinterpret_cast<Bytef*>(compressed.data());
        deflater.avail_out = compressed.size();
        if (deflate(&deflater, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
        compressed.resize(deflater.total_out);
        deflateEnd(&deflater);

        z_stream inflater{};
        inflateInit2(&inflater, -15);
        QByteArray restored(bytes.size(), Qt::Uninitialized);
        inflater.next_in = reinterpret_cast<Bytef*>(compressed.data());
        inflater.avail_in = compressed.size();
        inflater.next_out = reinterpret_cast<Bytef*>(restored.data());
        inflater.avail_out = restored.size();
        if (inflate(&inflater, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("inflate");
        inflateEnd(&inflater);
        benchmark::DoNotOptimize(restored.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_CipherEncodeDecode(benchmark::State& state) {
    const QString& json = sampleJson();
    const Crypto crypto(QStringLiteral("[#0a1f3]"));
    for (auto _ : state) {
        const QString encoded = crypto.encodeText(json);
        const QString decoded = crypto.decodeText(encoded);
        if (decoded.size() != json.size()) throw std::runtime_error("round trip");
        benchmark::DoNotOptimize(decoded.constData());
    }
    state.SetBytesProcessed(state.iterations() * json.toUtf8().size());
}

BENCHMARK(BM_ZlibDeflateInflate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_CipherEncodeDecode)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Apply(varn_bench::withMinimum);

}  // namespace

int main(int argc, char** argv) {
    const auto times = varn_bench::runBenchmarks(argc, argv);
    varn_bench::printRatio(times, "cipher_vs_zlib", "BM_CipherEncodeDecode",
                           "BM_ZlibDeflateInflate");
    return 0;
}
