# Sourced by test-sanitized.sh and fuzz-replay.sh: the sanitizer options and
# the configuration of build-sanitize/, which both steps share so that the
# libraries are built with AddressSanitizer and UndefinedBehaviorSanitizer
# only once. -O1 with line tables only, no benchmarks; each test program
# runs in four shards (a sanitized start is slow, and every test program
# passes with its cases run in one process).

# Any finding fails the test that shows it: undefined behaviour halts
# instead of printing and carrying on, and a leak fails the program that
# shows it. The options are exported before the build too, because test
# discovery runs every test program once while building.
#
# intercept_tls_get_addr=0: this compiler's sanitizer runtime (GCC 12)
# takes a dynamic TLS block whose start lies 16 bytes past a page boundary
# for one carrying the header of glibc before 2.25 and reads the two words
# before it as a block; the leak checker's tracer then dies at exit now and
# then ("Tracer caught signal 11") in a program that passed. With glibc
# 2.25 on, dynamic TLS blocks are allocated by malloc and reached from the
# thread's static TLS, which the leak checker scans, so nothing is lost.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries the program cannot free are listed there.
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0

# The fuzz targets are configured too (with their plain replay driver);
# each step builds only the targets it runs.
# The undefined-behaviour sanitizer runs without its null-pointer and
# alignment checks. They instrument every member access and were a third of
# the sanitized build's compile (an engine batch: 27 s with them, 15 s
# without), the most of any check; a null pointer the code follows still
# stops the program under AddressSanitizer, and this processor reads
# misaligned words as it reads aligned ones. Every other check stays.
# The debug information names the source folder relative to itself
# (-fdebug-prefix-map): with debug information the compiler cache keys each
# object by the folder it was compiled in, so without it a fresh clone in a
# new folder (as CI makes) compiled every sanitized object again.
configure_sanitized() {
  cmake -S . -B build-sanitize -G Ninja -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF -DQM_FUZZ_REPLAY=ON \
        -DQM_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Sanitize -DQM_TEST_SHARDS=4 \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 -fno-sanitize=null,alignment -fdebug-prefix-map=$(pwd)=." "$@" >/dev/null
}
