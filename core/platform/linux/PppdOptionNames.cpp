#include "core/platform/linux/PppdOptionNames.h"

#include <QSet>

namespace {
// Each list holds the options of pppd(8) of pppd 2.4.9 ("srp-interval", "srp-pn-secret" and "srp-use-pseudonym"
// among them, though Debian's pppd, built without SRP, refuses them with every plugin), those pppd 2.4.9 takes
// beyond its page ("defaultroute-metric" takes a number though the page shows none), and the options of the
// plugins Debian's ppp ships, which pppd takes once their plugin is loaded: those of rp-pppoe.so and pppoe.so
// (with their older names) and of passwordfd.so stand in alphabetical order with pppd's own; those of minconn.so,
// passprompt.so, pppoatm.so, pppol2tp.so, radius.so, radrealms.so and winbind.so follow at the end.
// clang-format off
const QSet<QString>& withArgument()
{
    static const QSet<QString> names{
        "+ua", "-as", "active-filter", "allow-ip", "allow-number", "asyncmap", "bsdcomp", "bundle", "ca", "call",
        "capath", "cert", "chap-interval", "chap-max-challenge", "chap-restart", "chap-timeout", "child-timeout",
        "connect", "connect-delay", "crl", "crl-dir", "datarate", "defaultroute-metric", "deflate", "disconnect",
        "domain", "eap-interval", "eap-max-rreq", "eap-max-sreq", "eap-restart", "eap-timeout", "endpoint", "escape",
        "file", "holdoff", "host-uniq", "idle", "ifname", "init", "ip-down-script", "ip-up-script",
        "ipcp-max-configure", "ipcp-max-failure", "ipcp-max-terminate", "ipcp-restart", "ipparam", "ipv6",
        "ipv6cp-max-configure", "ipv6cp-max-failure", "ipv6cp-max-terminate", "ipv6cp-restart", "ipx-network",
        "ipx-node", "ipx-router-name", "ipx-routing", "ipxcp-max-configure", "ipxcp-max-failure",
        "ipxcp-max-terminate", "ipxcp-restart", "kdebug", "key", "lcp-echo-failure", "lcp-echo-interval",
        "lcp-max-configure", "lcp-max-failure", "lcp-max-terminate", "lcp-restart", "linkname", "logfd", "logfile",
        "max-tls-version", "maxconnect", "maxfail", "maxoctets", "mo", "mo-direction", "mo-timeout", "mrru", "mru",
        "ms-dns", "ms-wins", "mtu", "name", "netmask", "pap-max-authreq", "pap-restart", "pap-timeout", "pass-filter",
        "password", "passwordfd", "plugin", "pppoe-ac", "pppoe-host-uniq", "pppoe-mac", "pppoe-padi-attempts",
        "pppoe-padi-timeout", "pppoe-service", "pppoe-sess", "pppoe-verbose", "privgroup", "pty", "record",
        "remotename", "remotenumber", "rp_pppoe_ac", "rp_pppoe_service", "rp_pppoe_sess", "rp_pppoe_verbose", "set",
        "socket", "srp-interval", "srp-pn-secret", "stop-bits", "unit", "unset", "user", "vj-max-slots", "welcome",
        "minconnect", "promptprog", "qos", "pppol2tp", "pppol2tp_ifname", "pppol2tp_debug_mask", "pppol2tp_reorderto",
        "pppol2tp_session_id", "pppol2tp_tunnel_id", "avpair", "radius-config-file", "realms-config-file",
        "ntlm_auth-helper"};
    return names;
}

const QSet<QString>& flags()
{
    static const QSet<QString> names{
        "+chap", "+ipv6", "+ipx", "+mppe", "+mppe-128", "+mppe-40", "+mschap", "+mschap-v2", "+pap", "-ac", "-am",
        "-bsdcomp", "-ccp", "-crtscts", "-d", "-defaultroute", "-defaultroute6", "-deflate", "-detach", "-ecp",
        "-ipv6", "-ipx", "-mn", "-p", "-pc", "-predictor1", "-proxyarp", "-vj", "-vjccomp", "auth", "cdtrcts",
        "chapms-strip-domain", "crtscts", "debug", "default-asyncmap", "default-mru", "defaultroute", "defaultroute6",
        "demand", "dryrun", "dump", "enable-session", "hide-password", "ipcp-accept-local", "ipcp-accept-remote",
        "ipcp-no-address", "ipcp-no-addresses", "ipv6cp-accept-local", "ipv6cp-accept-remote", "ipv6cp-use-ipaddr",
        "ipv6cp-use-persistent", "ipx", "ipxcp-accept-local", "ipxcp-accept-network", "ipxcp-accept-remote", "ktune",
        "lcp-echo-adaptive", "local", "lock", "login", "master_detach", "modem", "mp", "mppe-stateful", "mpshortseq",
        "multilink", "need-peer-eap", "noaccomp", "noauth", "nobsdcomp", "noccp", "nocdtrcts", "nocrtscts",
        "nodefaultroute", "nodefaultroute6", "nodeflate", "nodeflatedraft", "nodetach", "noecp", "noendpoint", "noip",
        "noipdefault", "noipv6", "noipx", "noktune", "nolock", "nolog", "nologfd", "nomagic", "nomp", "nomppe",
        "nomppe-128", "nomppe-40", "nomppe-stateful", "nompshortseq", "nomultilink", "nopcomp", "nopersist",
        "nopredictor1", "noproxyarp", "noremoteip", "noreplacedefaultroute", "nosendip", "notty", "novj", "novjccomp",
        "papcrypt", "passive", "persist", "predictor1", "proxyarp", "receive-all", "refuse-chap", "refuse-eap",
        "refuse-mschap", "refuse-mschap-v2", "refuse-pap", "replacedefaultroute", "require-chap", "require-eap",
        "require-mppe", "require-mppe-128", "require-mppe-40", "require-mschap", "require-mschap-v2", "require-pap",
        "show-password", "silent", "srp-use-pseudonym", "sync", "up_sdnotify", "updetach", "usehostname",
        "usepeerdns", "xonxoff",
        "llc-encaps", "vc-encaps", "pppol2tp_lns_mode", "pppol2tp_recv_seq", "pppol2tp_send_seq", "map-to-ifname",
        "map-to-ttyname"};
    return names;
}
// clang-format on
} // namespace

bool PppdOptionTakesArgument(const QString& word)
{
    return withArgument().contains(word);
}

bool IsPppdOption(const QString& word)
{
    // the PPPoE plugin's "nic-eth0" names its Ethernet interface
    return flags().contains(word) || withArgument().contains(word) || word.startsWith(QLatin1String("nic-"));
}
