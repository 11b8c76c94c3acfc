// A harmless stand-in for a setup program: records how it was started and ends.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* record = std::getenv("TW_STANDIN_RECORD");
    if (!record) return 2;
    FILE* f = std::fopen(record, "w");
    if (!f) return 3;
    std::fprintf(f, "started %d\n", argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return 0;
}
