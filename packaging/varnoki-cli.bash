# bash completion for varnoki-cli; keep it in step with the command table in src/cli/main.cpp.

_varnoki_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="generate convert check simulate tune picture image download ports help"

    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command=${COMP_WORDS[1]}
    case $prev in
        -o|--output)
            case $command in
                generate) _varnoki_cli_files txt ;;
                convert) _varnoki_cli_files lcs ;;
                image) _varnoki_cli_files bas ;;
                tune) _varnoki_cli_files wav ;;
                picture) _varnoki_cli_files 'svg|png' ;;
            esac
            return ;;
        --port)
            # The ports varnoki-cli itself finds: the device path is the second column.
            local ports
            ports=$(varnoki-cli ports 2>/dev/null | cut -f2)
            COMPREPLY=($(compgen -W "$ports" -- "$cur"))
            return ;;
        --timeout)
            COMPREPLY=($(compgen -W "1 3 5 10" -- "$cur"))
            return ;;
        --set)
            COMPREPLY=($(compgen -W "PC0=1 PC1=1 PC2=1 PC3=1 PC4=1 MIC=1 PCX=1 ADC0= PINA= PINB=" -- "$cur"))
            return ;;
        --scale)
            COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W "svg png" -- "$cur"))
            return ;;
        --steps|--time|--unit)
            return ;;
    esac

    local options
    case $command in
        generate) options="-o --output --utf8 --help" ;;
        convert|image) options="-o --output --help" ;;
        download) options="--port --timeout --help" ;;
        simulate) options="--steps --time --unit --set --quiet --help" ;;
        tune) options="-o --output --time --help" ;;
        picture) options="-o --output --format --parameters --flow-lines --notes --scale --help" ;;
        *) options="--help" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        generate|convert|check|simulate|tune|picture) _varnoki_cli_files lcs ;;
        image) _varnoki_cli_files txt ;;
        download) _varnoki_cli_files 'lcs|txt|bas' ;;
    esac
}

# Files whose names end in one of the extensions (given as a|b|c), and folders to go into.
_varnoki_cli_files() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -X "!*.@($1|${1^^})" -- "$cur") $(compgen -d -- "$cur"))
}

complete -F _varnoki_cli varnoki-cli
