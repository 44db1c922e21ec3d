quelm_add_fuzzer(catalog DEPS quelm_assets)
