#!/bin/sh
# Writes the golden element lists of every figure kind (tests/data/figure_golden/) again from the
# generator as it is now. Run it after a deliberate change to a figure and review the diff.
set -eu
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target kelvo_calc_objects_tests -j4
mkdir -p tests/data/figure_golden
QT_QPA_PLATFORM=offscreen KELVO_REFRESH_FIGURE_GOLDEN=1 \
  build/asan/bin/kelvo_calc_objects_tests --gtest_filter='EveryKind/FigureGolden.*'
git status --short tests/data/figure_golden
