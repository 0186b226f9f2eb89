#include <cstdio>

int main()
{
    std::puts("forgebound");
    return 0;
}
