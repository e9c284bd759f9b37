# Sourced by the scripts that run sanitizer builds: how a fault is reported. A fault of
# any kind ends the process with a report on standard error; the one leak left alone is
# the GL driver's own (lsan.supp).
#
# Mesa unloads its GL driver when the last X display closes, and LeakSanitizer then
# finds the driver's once-made state unreachable, in a library it can no longer name,
# so no suppression could match it. Preloaded, the driver stays mapped, its state
# stays reachable and its name suppressible. The preload comes before the sanitizer
# runtime, which would otherwise refuse to start.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for dri in /usr/lib/x86_64-linux-gnu/dri /usr/lib/aarch64-linux-gnu/dri /usr/lib/dri; do
  if [ -f "$dri/swrast_dri.so" ]; then
    export LD_PRELOAD="$dri/swrast_dri.so"
    break
  fi
done
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitizer_root/tools/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
