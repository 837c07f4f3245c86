// The machine's load, printed with every benchmark figure: a figure taken while other work ran is
// read differently from one on an idle machine.
#pragma once

#include <cstdio>
#include <string>
#include <thread>

// " load=L1/L5 cpus=N": the run-queue averages over the last one and five minutes.
inline std::string MachineLoad()
{
    double d1 = -1, d5 = -1;
    if (FILE* f = fopen("/proc/loadavg", "r")) {
        if (fscanf(f, "%lf %lf", &d1, &d5) != 2) {
            d1 = d5 = -1;
        }
        fclose(f);
    }
    char sz[64];
    snprintf(sz, sizeof(sz), " load=%.2f/%.2f cpus=%u", d1, d5, std::thread::hardware_concurrency());
    return sz;
}
