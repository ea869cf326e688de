# Reads scripts/test-servers.conf (source this file); variables already set in the environment
# keep their values. Also defines where the Firebird test databases belong.
while IFS='=' read -r name value; do
  [[ $name =~ ^VYN_TEST_[A-Z_]+$ ]] || continue
  [ -n "${!name:-}" ] || declare "$name=$value"
  export "${name?}"
done <"$(dirname "${BASH_SOURCE[0]}")/../test-servers.conf"
export VYN_TEST_FIREBIRD_DATA_DIR=$VYN_TEST_SERVER_DIR/firebird/data
