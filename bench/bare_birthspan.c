/* The floor for birthspan's work: the same input read with plain reads, parsed in one tight loop,
   the earliest and latest found, two lines written. No checks, no rules of the runtime: a
   reference for the benchmark, not a program of ours. */
#include "floor.h"

static const int before[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

static int number(const char** p)
{
    while (**p == ' ' || **p == '\t' || **p == '\r' || **p == '\n') ++*p;
    int v = 0;
    while (**p >= '0' && **p <= '9') v = v * 10 + (*(*p)++ - '0');
    return v;
}

int main(void)
{
    const char* p = read_all();
    int n = number(&p), min = 0, max = 0, minv = 0, maxv = 0;
    for (int i = 0; i < n; ++i) {
        int m = number(&p), d = number(&p), day = before[m % 13] + d;
        if (i == 0 || day < minv) minv = day, min = i + 1;
        if (i == 0 || day > maxv) maxv = day, max = i + 1;
    }
    write_answer(min, max, maxv - minv);
    return 0;
}
