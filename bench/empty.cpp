// A program on the runtime whose body does nothing: what the runtime's start-up and end cost.
#include "console/console.h"

int main()
{
    con::run([] {});
}
