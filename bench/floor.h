/* What the two C floors for birthspan's work share: the input read whole with plain reads, and
   the two lines written, each with one write. */
#include <stddef.h>
#include <unistd.h>

static char floor_input[4096];

/* Writes the prompt and reads all of standard input, behind a zero byte. */
static const char* read_all(void)
{
    int have = 0, got;
    write(1, "N=", 2);
    while ((got = (int)read(0, floor_input + have, sizeof floor_input - 1 - (size_t)have)) > 0) have += got;
    return floor_input;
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

/* The earliest and the latest person, then the days between them. */
static void write_answer(int min, int max, int days)
{
    char out[64], *o = out;
    for (const char* t = "emberek: "; *t; ++t) *o++ = *t;
    o = put(o, min);
    *o++ = ' ';
    o = put(o, max);
    *o++ = '\r', *o++ = '\n';
    write(1, out, (size_t)(o - out));
    o = out;
    for (const char* t = "k\x81l\x94nbs\x82g: "; *t; ++t) *o++ = *t;
    o = put(o, days);
    for (const char* t = " nap\r\n"; *t; ++t) *o++ = *t;
    write(1, out, (size_t)(o - out));
}
