// Loads bundles the way start-up does, in the order given, and prints the time it took and the peak
// memory it added:   vyn-bench-bundle-load KEY_DIR CHECK_FILE BUNDLE...
#include "vynbundleformat.h"
#include "vynkeyset.h"
#include "vynresource.h"

#include <QElapsedTimer>
#include <QFile>

#include <openssl/crypto.h>

#include <sys/resource.h>

#include <cstdio>

static long long peakRssBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vyn-bench-bundle-load KEY_DIR CHECK_FILE BUNDLE...\n");
        return 2;
    }
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    QString error;
    const auto keys = VynKeySet::read(QString::fromLocal8Bit(argv[1]), &error);
    if (!keys) {
        std::fprintf(stderr, "vyn-bench-bundle-load: %s\n", qPrintable(error));
        return 1;
    }
    // Warm up the cipher tables outside the measurement.
    VynResource::decrypt(QByteArray(VynBundleFormat::minimumBundleSize + 16, '\0'),
                         keys->bundleKey());

    const long long baseline = peakRssBytes();
    QElapsedTimer timer;
    timer.start();
    bool loaded = true;
    for (int i = 3; i < argc; ++i) {
        const VynResource::Failure failure =
            VynResource(QString::fromLocal8Bit(argv[i])).load(keys->bundleKey());
        loaded = loaded && failure == VynResource::Failure::None;
    }
    const qint64 nanoseconds = timer.nsecsElapsed();
    const long long peak = peakRssBytes();
    if (!loaded || !QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "vyn-bench-bundle-load: the bundle did not load\n");
        return 1;
    }
    std::printf("seconds=%.6f extra_peak_bytes=%lld\n", double(nanoseconds) / 1e9, peak - baseline);
    return 0;
}
