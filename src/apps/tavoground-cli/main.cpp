#include <cstdio>

int main() {
  std::puts("tavoground-cli " TAVO_VERSION);
  return 0;
}
