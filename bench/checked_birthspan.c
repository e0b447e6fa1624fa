/* The floor for birthspan's work with the checks its statements make: bare_birthspan.c, plus what
   any program that makes the same statements must do. Each number is checked against the 16-bit
   range and then its own bounds (the count, the month, the day of that month), each person's day
   number is stored in a table by a checked index, the table is passed over twice (the latest, then
   the earliest), and each person's line is read to its end. Still plain reads into one buffer, and
   one tight loop: a reference for the benchmark, not a program of ours. */
#include <stdlib.h>
#include <unistd.h>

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

static char* put(char* o, int v)
{
    char d[12];
    int n = 0;
    do d[n++] = (char)('0' + v % 10);
    while ((v /= 10) != 0);
    while (n) *o++ = d[--n];
    return o;
}

int main(void)
{
    static char in[4096];
    int have = 0, got;
    write(1, "N=", 2);
    while ((got = (int)read(0, in + have, sizeof in - 1 - (size_t)have)) > 0) have += got;
    const char* p = in;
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
    char out[64], *o = out;
    for (const char* t = "emberek: "; *t; ++t) *o++ = *t;
    o = put(o, min);
    *o++ = ' ';
    o = put(o, max);
    *o++ = '\r', *o++ = '\n';
    write(1, out, (size_t)(o - out));
    o = out;
    for (const char* t = "k\x81l\x94nbs\x82g: "; *t; ++t) *o++ = *t;
    o = put(o, maxv - minv);
    for (const char* t = " nap\r\n"; *t; ++t) *o++ = *t;
    write(1, out, (size_t)(o - out));
    return 0;
}
