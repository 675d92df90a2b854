import { Outlet } from 'react-router';

// The Connect tab's own stack: home first, then the notification list.
export default function ConnectStack() {
  return <Outlet />;
}
