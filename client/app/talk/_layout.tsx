import { Outlet } from 'react-router';
import { TalkArea } from '../../talk/TalkArea';

// Every talk screen: the provider connection is asked for on opening and its roots wrap them.
export default function TalkLayout() {
  return (
    <TalkArea>
      <Outlet />
    </TalkArea>
  );
}
