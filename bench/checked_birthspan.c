/* The floor for birthspan's work with the checks its statements make: bare_birthspan.c, plus what
   any program that makes the same statements must do. Each number is checked against the 16-bit
   range and then its own bounds (the count, the month, the day of that month), each person's day
   number is stored in a table by a checked index, the table is passed over twice (the latest, then
   the earliest), and each person's line is read to its end. Still plain reads into one buffer, and
   one tight loop: a reference for the benchmark, not a program of ours. */
#include <stdlib.h>

#include "floor.h"

static const int before[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
static const int length[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
static short table[100];

static int checked(int v, int low, int high)
{
    if (v < low || v > high) exit(201);
    return v;
}

static int number(const char** p)
{
    while (**p == ' ' || **p == '\t') ++*p;
    if (**p < '0' || **p > '9') exit(106);
    int v = 0;
    while (**p >= '0' && **p <= '9') v = checked(v * 10 + (*(*p)++ - '0'), 0, 32767);
    return v;
}

static void line_end(const char** p)
{
    while (**p != '\n' && **p != 0) ++*p;
    if (**p == '\n') ++*p;
}

int main(void)
{
    const char* p = read_all();
    int n = checked(number(&p), 1, 100);
    line_end(&p);
    for (int i = 1; i <= n; ++i) {
        int m = checked(number(&p), 1, 12), d = number(&p);
        line_end(&p);
        checked(d, 1, length[m]);
        table[checked(i, 1, 100) - 1] = (short)checked(before[m] + d, -32768, 32767);
    }
    int maxv = table[0], max = 1, minv = table[0], min = 1;
    for (int i = 1; i <= n; ++i)
        if (table[checked(i, 1, 100) - 1] > maxv) maxv = table[i - 1], max = i;
    for (int i = 1; i <= n; ++i)
        if (table[checked(i, 1, 100) - 1] < minv) minv = table[i - 1], min = i;
    write_answer(min, max, maxv - minv);
    return 0;
}
