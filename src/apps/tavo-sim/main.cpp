#include <cstdio>

int main() {
  std::puts("tavo-sim " TAVO_VERSION);
  return 0;
}
