/*
 * Sets options on m_socket; each setter reads the atomic once, so its check and its calls use the
 * same descriptor number.
 */
#include "Socket/c_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

void c_socket::set_block(bool on) {
  const int fd = m_socket;
  if (fd < 0) return;
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return;
  // Built from the flags just read, so the other status flags survive.
  fcntl(fd, F_SETFL, on ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void c_socket::set_nagle(bool on) {
  const int fd = m_socket;
  if (fd < 0 || on) return;
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void c_socket::set_reuse(bool /*on*/) {
  const int fd = m_socket;
  if (fd < 0) return;
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
}
