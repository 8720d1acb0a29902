# Sourced by the benchmark scripts: fetches real style sheets, pinned npm packages, into the
# current folder once, as NAME.css. real_sheet_names lists the four the speed benchmarks measure;
# fetch_sheets ENTRY... fetches others given the same way ("PACKAGE@VERSION PATH [NAME]") and lists
# their names in fetched_sheet_names.
real_sheets=(
    "bootstrap@5.3.8 package/dist/css/bootstrap.css"
    "bulma@1.0.4 package/css/bulma.css"
    "semantic-ui-css@2.5.0 package/semantic.css"
    "foundation-sites@6.9.0 package/dist/css/foundation.css"
)
# Further sheets that bench/adapt-targets.sh measures besides those, and bench/compare.sh times.
more_real_sheets=(
    "@tabler/core@1.7.4 package/dist/css/tabler.css tabler"
    "materialize-css@1.0.0 package/dist/css/materialize.css materialize"
    "@picocss/pico@2.1.1 package/css/pico.css pico"
    "normalize.css@8.0.1 package/normalize.css normalize"
)
# Two more that bench/compare.sh times beside those, with the four and more_real_sheets.
more_timed_sheets=(
    "uikit@3.25.29 package/dist/css/uikit.css uikit"
    "@primer/css@22.3.2 package/dist/primer.css primer"
)
fetch_sheets() {
    fetched_sheet_names=()
    local entry package path name tarball
    for entry in "$@"; do
        read -r package path name <<<"$entry"
        name=${name:-${package%@*}}
        if [[ ! -f $name.css ]]; then
            tarball=$(npm pack --silent "$package" | tail -n 1)
            tar -xzf "$tarball" -O "$path" >"$name.css.part"
            mv "$name.css.part" "$name.css"
            rm -f "$tarball"
        fi
        fetched_sheet_names+=("$name")
    done
}
fetch_sheets "${real_sheets[@]}"
real_sheet_names=("${fetched_sheet_names[@]}")
