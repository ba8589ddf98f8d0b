# Sourced by the run and test scripts. Without a sound card, ALSA's default
# device becomes a file device over the null device, so playing needs no
# hardware and what was played lands in the file given as $1.
alsa_nocard() {
  local capture=$1
  if ls /dev/snd/pcmC*p >/dev/null 2>&1; then
    return 0
  fi
  local conf
  conf="$(dirname "$capture")/alsa-nocard.conf"
  mkdir -p "$(dirname "$capture")"
  printf 'pcm.!default {\n  type file\n  slave.pcm { type null }\n  file "%s"\n  format "raw"\n}\n' "$capture" >"$conf"
  export ALSA_CONFIG_PATH="$conf"
}
