#!/usr/bin/env python3
"""Loopback servers for the update-check tests.

Serves one folder over HTTP, over HTTPS with the certificate given (one the client does not trust)
and over FTP (one user with a password), and runs a server that accepts connections and never
answers. Prints "http <port> ftp <port> stil <port> https <port>" on one line and runs until its
standard input closes.

    servers.py <folder> <ftp user> <ftp password> <certificate> <key>
"""
import functools
import http.server
import logging
import socket
import ssl
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class StilleHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def stille_server():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    s.listen(50)
    verbindingen = []

    def accepteer():
        while True:
            c, _ = s.accept()
            verbindingen.append(c)  # kept open, never answered

    threading.Thread(target=accepteer, daemon=True).start()
    return s.getsockname()[1]


def main():
    map_, gebruiker, wachtwoord, certificaat, sleutel = sys.argv[1:6]
    logging.basicConfig(level=logging.ERROR)

    web = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(StilleHandler, directory=map_))
    threading.Thread(target=web.serve_forever, daemon=True).start()

    veilig = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(StilleHandler, directory=map_))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificaat, sleutel)
    veilig.socket = context.wrap_socket(veilig.socket, server_side=True)
    threading.Thread(target=veilig.serve_forever, daemon=True).start()

    autorisatie = DummyAuthorizer()
    autorisatie.add_user(gebruiker, wachtwoord, map_, perm="elr")
    handler = type("Handler", (FTPHandler,), {"authorizer": autorisatie, "banner": "test", "auth_failed_timeout": 0.1})
    ftp = FTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=lambda: ftp.serve_forever(handle_exit=False), daemon=True).start()

    stil = stille_server()
    print("http %d ftp %d stil %d https %d"
          % (web.server_address[1], ftp.address[1], stil, veilig.server_address[1]), flush=True)
    sys.stdin.read()
    web.shutdown()
    ftp.close_all()


if __name__ == "__main__":
    main()
