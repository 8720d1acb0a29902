# Sourced by the benchmark scripts: fetches the four real style sheets they measure, pinned npm
# packages, into the current folder once, as NAME.css, and lists their names in real_sheet_names.
real_sheets=(
    "bootstrap@5.3.8 package/dist/css/bootstrap.css"
    "bulma@1.0.4 package/css/bulma.css"
    "semantic-ui-css@2.5.0 package/semantic.css"
    "foundation-sites@6.9.0 package/dist/css/foundation.css"
)
real_sheet_names=()
for entry in "${real_sheets[@]}"; do
    read -r package path <<<"$entry"
    name=${package%@*}
    if [[ ! -f $name.css ]]; then
        tarball=$(npm pack --silent "$package" | tail -n 1)
        tar -xzf "$tarball" -O "$path" >"$name.css"
        rm -f "$tarball"
    fi
    real_sheet_names+=("$name")
done
