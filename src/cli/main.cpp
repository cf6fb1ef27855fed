#include <cstdio>

int main() {
    std::puts("vardelin-cli");
    return 0;
}
