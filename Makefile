# The front door. CMake does the work (presets linux, windows, windows64); every target
# first runs scripts/setup-deps, which installs what is missing and is quick otherwise:
# make run and make install only what they need, the others everything.
# Which Windows tree the tests run is decided by the scripts, after the set-up.
SHELL := /bin/bash
.DEFAULT_GOAL := all

.PHONY: all deps linux windows windows64 test run run-windows bench soak fuzz docs package reproducible install fresh-check clean

all: linux windows

deps:
	@scripts/setup-deps test

linux windows windows64: deps
	@source scripts/lib-trees.sh && build_tree $@

test: deps
	@scripts/test

# The program and the stage that shows it without a display: no test bed.
run:
	@scripts/setup-deps run
	@scripts/run-saver linux

run-windows: deps
	@scripts/run-saver windows

bench: linux
	@scripts/bench

# The saver drawing for ten minutes on each build (ORLINDE_SOAK_SECONDS to shorten): its
# memory, frame rate and GL errors. Not part of make test.
soak: deps
	@scripts/soak

# The pictures under docs/, made by the programs themselves.
docs: deps
	@scripts/docs

# The fuzzers (clang, libFuzzer with ASan and UBSan, build/fuzz) for five minutes; make test
# runs them briefly.
fuzz: deps
	@scripts/fuzz 300

# The packages in build/dist: the Windows zip (the .scr and how to install it) and MSI,
# signed when ORLINDE_SIGN_PKCS12 and ORLINDE_SIGN_PASSWORD_FILE name a certificate, and the
# Debian package; then SHA256SUMS over everything there.
# The signing files may be named relative to where make runs; the packing runs elsewhere.
signing_files = $(foreach v,ORLINDE_SIGN_PKCS12 ORLINDE_SIGN_PASSWORD_FILE,$(if $($(v)),$(v)=$(abspath $($(v)))))
package: deps
	@source scripts/lib-trees.sh && configure_tree windows all && configure_tree linux all
	env $(signing_files) cmake --build --preset windows --target windows_package
	cmake --build --preset linux --target debian_package
	@scripts/dist-checksums

# Builds the packages again in a copy of the tree elsewhere, under another time zone,
# locale and umask, and compares them with these byte for byte (diffoscope shows any
# difference).
reproducible: deps
	@scripts/reproducible

# The Linux program in the screensaver hack folder, xscreensaver's settings description,
# a desktop entry and the manual page, under $(DESTDIR)$(PREFIX); it installs only what
# building the program needs, and as root in another user's tree builds as that user.
PREFIX ?= /usr/local
install:
	@scripts/install-saver "$(PREFIX)" "$(if $(DESTDIR),$(abspath $(DESTDIR)))"

# A minimal Debian 12 in a chroot, with only the README's prerequisites, runs make run and
# make test on a clone of this tree (slow; not part of make test).
fresh-check:
	@scripts/setup-deps fresh-check
	@scripts/fresh-check

clean:
	rm -rf build
