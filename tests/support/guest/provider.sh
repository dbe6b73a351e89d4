# The provider's end of the telephone line (its standard input and output), in a network namespace and a
# /run of its own: it answers a dial with CONNECT, or with NO CARRIER while the file "busy" lies in the
# folder given as $1, and then runs its pppd on the line, or stays mute as long as the file "mute" lies there.
# That folder may lie below /run: it is the working folder, entered before the provider's /run hides it. Its pppd
# keeps a link that a loaded machine serves late: no LCP echoes, and ten seconds before it asks again for what went
# unanswered.
cd "$1" || exit 1
mount -t tmpfs provider /run
while :; do
    chat -t 3600 ATDT '\c' || { sleep 0.2; continue; }
    sleep 1
    if [ -e busy ]; then printf 'NO CARRIER\r\n'; sleep 1; continue; fi
    printf 'CONNECT\r\n'
    if [ -e mute ]; then while [ -e mute ]; do sleep 0.2; done; continue; fi
    pppd notty noipv6 nodetach noauth local nocrtscts lcp-echo-interval 0 lcp-echo-failure 0 lcp-restart 10 \
        ipcp-restart 10 169.254.78.1:169.254.78.2 noipdefault nodefaultroute
done
