import { DevSignInScreen } from '../../accounts/DevSignInScreen';

export default DevSignInScreen;
