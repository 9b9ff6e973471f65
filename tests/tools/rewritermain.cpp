// Rewrites one file through the runtime's file writer, its contents alternating between two
// patterns of the given size, until it is killed, or COUNT times. tests/tools/kill-rewrites.sh
// kills it in the middle of writes and looks at what is left.
//   vyn-test-rewriter FILE SIZE [COUNT]
#include "vynfilewriter.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vyn-test-rewriter FILE SIZE [COUNT]\n");
        return 2;
    }
    const long count = argc == 4 ? std::atol(argv[3]) : -1;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int size = std::atoi(argv[2]);
    const QByteArray patterns[] = {QByteArray(size, 'a'), QByteArray(size, 'b')};
    for (long turn = 0; count < 0 || turn < count; ++turn) {
        if (VynFileWriter::write(path, patterns[turn % 2])) {
            std::fprintf(stderr, "vyn-test-rewriter: a write failed\n");
            return 1;
        }
    }
    return 0;
}
