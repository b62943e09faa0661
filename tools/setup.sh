# Sourced by ./test and ./run: installs the Debian packages the build, the assets and the
# tests need, only when some are missing. One list, so a fresh machine gets everything.
QUIZ_PACKAGES=(
    cmake g++ make pkg-config python3 python3-pil
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
    libboost-dev libpq-dev postgresql nginx-light
    libsqlite3-dev libpng-dev libjpeg-dev libxxhash-dev rapidjson-dev libicu-dev
    xxhash python3-xxhash
    clang libclang-rt-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    openjdk-17-jdk-headless
    espeak-ng sox libsox-fmt-mp3 lame librsvg2-bin
    xvfb xauth xdotool
    help2man lintian desktop-file-utils dpkg-dev file systemd
    fonts-roboto-unhinted fonts-roboto-slab fonts-liberation2 fonts-dejavu-core
)

quiz_install_packages() {
    local missing=()
    local p
    for p in "${QUIZ_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
